// The review of ten years of days (3,650 day files of 10 to 22 entries, one a day) as a
// window builds it: listing the folder, reading every file for its date and totals, and
// building the rows, totals, averages and trend; and what following a change costs, one file
// read again and the review built again.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "day/DayArchive.h"
#include "day/DayReview.h"
#include "day/WeightLog.h"

namespace kelvora {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono;

constexpr int kDays = 3650;
const Date kFirstDay = Date(year(2017) / January / 1);

fs::path gFolder;
WeightLog gWeights;

Period TenYears() { return {kFirstDay, kFirstDay + days(kDays - 1)}; }

void BM_ListFolder(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(DayFilesInFolder(gFolder));
}
BENCHMARK(BM_ListFolder)->Unit(benchmark::kMillisecond);

void BM_ReadFiles(benchmark::State& state) {
  const std::vector<fs::path> paths = DayFilesInFolder(gFolder);
  for (auto _ : state) benchmark::DoNotOptimize(ReadReviewFiles(BuiltInFoods(), paths));
}
BENCHMARK(BM_ReadFiles)->Unit(benchmark::kMillisecond);

void BM_BuildReview(benchmark::State& state) {
  const std::vector<ReviewFile> files = ReadReviewFiles(BuiltInFoods(), DayFilesInFolder(gFolder));
  for (auto _ : state) benchmark::DoNotOptimize(BuildReview(files, TenYears(), 30, gWeights));
}
BENCHMARK(BM_BuildReview)->Unit(benchmark::kMillisecond);

// What the window waits for before it can show the review of a folder.
void BM_WholeReviewOfAFolder(benchmark::State& state) {
  for (auto _ : state) {
    const std::vector<ReviewFile> files =
        ReadReviewFiles(BuiltInFoods(), DayFilesInFolder(gFolder));
    benchmark::DoNotOptimize(BuildReview(files, TenYears(), 30, gWeights));
  }
}
BENCHMARK(BM_WholeReviewOfAFolder)->Unit(benchmark::kMillisecond);

// A day saved in the folder: that file read again and the review built anew.
void BM_FollowOneChangedDay(benchmark::State& state) {
  std::vector<ReviewFile> files = ReadReviewFiles(BuiltInFoods(), DayFilesInFolder(gFolder));
  const std::size_t changed = files.size() / 2;
  for (auto _ : state) {
    files[changed] = ReadReviewFile(BuiltInFoods(), files[changed].path);
    benchmark::DoNotOptimize(BuildReview(files, TenYears(), 30, gWeights));
  }
}
BENCHMARK(BM_FollowOneChangedDay)->Unit(benchmark::kMillisecond);

void BM_WeightTrend(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(WeightTrendOf(gWeights, TenYears()));
}
BENCHMARK(BM_WeightTrend)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kelvora

int main(int argc, char** argv) {
  using namespace kelvora;
  std::string folder = (fs::temp_directory_path() / "bench-days-XXXXXX").string();
  if (!::mkdtemp(folder.data())) return EXIT_FAILURE;
  gFolder = folder;

  // A week of days of 10 to 22 entries in every meal, over and over.
  std::vector<Meals> week(7);
  for (std::size_t d = 0; d < week.size(); ++d)
    for (std::size_t i = 0; i < 10 + 2 * d; ++i)
      week[d][i % kMealCount].Append(
          {static_cast<FoodCode>((d * 131 + i * 37) % kBuiltInFoodCount), 1.0f + (i % 4) / 2.0f});
  for (int i = 0; i < kDays; ++i) {
    const Date date = kFirstDay + days(i);
    const fs::path path = gFolder / (DateText(date) + ".kv2");
    if (SaveDayFile(path, week[static_cast<std::size_t>(i) % week.size()]) != FileError::None) {
      std::fputs("bench_days: cannot write the day files\n", stderr);
      return EXIT_FAILURE;
    }
    if (i % 3 == 0) gWeights.Add(date, 1900 - i / 20);
  }

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  fs::remove_all(gFolder);
  return EXIT_SUCCESS;
}
