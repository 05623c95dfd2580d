// Reading the largest day file (32,764 entries of built-in foods) and computing its day
// total, against just reading the same file's bytes into memory.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "day/DayArchive.h"

namespace kelvora {
namespace {

// The file that main writes and the four benchmarks read. Main sets the path and saves the day
// before any benchmark runs, so neither step is timed.
std::filesystem::path gDayPath;

void BM_ReadDayFileAndTotal(benchmark::State& state) {
  for (auto _ : state) {
    Meals meals;
    if (ReadDayFile(gDayPath, meals) != FileError::None) state.SkipWithError("day file unreadable");
    NutrientValues total = DayTotal(BuiltInFoods(), meals);
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_ReadDayFileAndTotal)->Unit(benchmark::kMicrosecond);

void BM_ReadDayFileOnly(benchmark::State& state) {
  for (auto _ : state) {
    // Made anew on each pass, so its construction and destruction count in the time along with the
    // read.
    Meals meals;
    ReadDayFile(gDayPath, meals);
    benchmark::DoNotOptimize(meals);
  }
}
BENCHMARK(BM_ReadDayFileOnly)->Unit(benchmark::kMicrosecond);

void BM_DayTotalOnly(benchmark::State& state) {
  Meals meals;
  // Read once ahead of the loop, where the timer is not yet running, so that the figure holds the
  // summing alone.
  ReadDayFile(gDayPath, meals);
  for (auto _ : state) {
    NutrientValues total = DayTotal(BuiltInFoods(), meals);
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_DayTotalOnly)->Unit(benchmark::kMicrosecond);

void BM_ReadFileBytes(benchmark::State& state) {
  for (auto _ : state) {
    const int fd = ::open(gDayPath.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    ::fstat(fd, &info);
    // The vector zero-fills its bytes, and that is part of the measured time.
    std::vector<unsigned char> bytes(static_cast<std::size_t>(info.st_size));
    std::size_t have = 0;
    // One read may deliver fewer bytes than asked for, so this goes on from where the last one
    // stopped, until the buffer is full, the file ends (0) or an error comes (-1).
    while (have < bytes.size()) {
      const ssize_t got = ::read(fd, bytes.data() + have, bytes.size() - have);
      if (got <= 0) break;
      have += static_cast<std::size_t>(got);
    }
    ::close(fd);
    benchmark::DoNotOptimize(bytes.data());
    // With the buffer's address escaped above, this makes the compiler treat its contents as used.
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ReadFileBytes)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kelvora

int main(int argc, char** argv) {
  using namespace kelvora;
  // mkdtemp replaces the six X's in place, so the path below must be built after it.
  std::string folder = (std::filesystem::temp_directory_path() / "bench-dayfile-XXXXXX").string();
  if (!::mkdtemp(folder.data())) return EXIT_FAILURE;
  gDayPath = std::filesystem::path(folder) / "largest.kv2";

  Meals day;
  // Entries go to the meals in turn. The second value cycles through 13 steps from 1.0 to 4.0: i =
  // 5 gives 1 + 5/4 = 2.25.
  for (std::size_t i = 0; i < kMaxDayEntries; ++i)
    day[i % kMealCount].Append(
        {static_cast<FoodCode>(i % kBuiltInFoodCount), 1.0f + static_cast<float>(i % 13) / 4});
  if (SaveDayFile(gDayPath, day) != FileError::None) {
    std::fputs("bench_dayfile: cannot write the day file\n", stderr);
    return EXIT_FAILURE;
  }

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(folder);
  return EXIT_SUCCESS;
}
