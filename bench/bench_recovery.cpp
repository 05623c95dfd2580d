// The recovery journal with the largest day (32,764 entries): what an edit costs the window
// (a copy of the meals, or the day's bytes and its record encoded with the file as the day
// knew it), and what the writer does off the window's thread (the record written atomically
// to the journal).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "day/DayArchive.h"
#include "day/RecoveryJournal.h"

namespace kelvora {
namespace {

Meals LargestDay() {
  Meals meals;
  for (std::size_t i = 0; i < kMaxDayEntries; ++i)
    meals[i % kMealCount].Append({static_cast<FoodCode>((i * 37) % kBuiltInFoodCount), 1.5f});
  return meals;
}

void BM_CopyMeals(benchmark::State& state) {
  const Meals meals = LargestDay();
  for (auto _ : state) {
    Meals copy = meals;
    benchmark::DoNotOptimize(copy);
  }
}
BENCHMARK(BM_CopyMeals)->Unit(benchmark::kMicrosecond);

void BM_DayBytes(benchmark::State& state) {
  const Meals meals = LargestDay();
  for (auto _ : state) {
    std::vector<std::uint8_t> bytes;
    WriteDay(meals, bytes);
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_DayBytes)->Unit(benchmark::kMicrosecond);

void BM_DayBytesAndRecord(benchmark::State& state) {
  const Meals meals = LargestDay();
  for (auto _ : state) {
    RecoveryRecord record{"/home/someone/days/monday.kv2", "monday.kv2", 2, {}, {}};
    WriteDay(meals, record.day);
    // The file as the day knew it travels with it, as large again.
    record.fileAsKnown = IdentityOfBytes(record.day);
    std::vector<std::uint8_t> bytes = EncodeRecovery(record);
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_DayBytesAndRecord)->Unit(benchmark::kMicrosecond);

void BM_JournalWrite(benchmark::State& state) {
  char folder[] = "/tmp/kv-bench-recovery-XXXXXX";
  if (::mkdtemp(folder) == nullptr) state.SkipWithError("no temporary folder");
  {
    RecoveryJournal journal(std::filesystem::path(folder) / "recovery");
    if (journal.Open() != JournalFault::None) state.SkipWithError("journal does not open");
    RecoveryRecord record{"/home/someone/days/monday.kv2", "monday.kv2", 2, {}, {}};
    WriteDay(LargestDay(), record.day);
    record.fileAsKnown = IdentityOfBytes(record.day);
    for (auto _ : state) {
      if (journal.Write(1, record) != FileError::None) state.SkipWithError("write failed");
    }
    journal.Remove(1);
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_JournalWrite)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelvora

BENCHMARK_MAIN();
