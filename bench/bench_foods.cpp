// Food lookups of personal codes and the search over the built-in foods.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "food/FoodSearch.h"
#include "food/Foods.h"
#include "food/PersonalFoodFile.h"

namespace kelvora {
namespace {

constexpr int kFileLines = 10'000;
constexpr int kLookups = 1'000;
constexpr int kLookupStride = kFileLines / kLookups;

std::filesystem::path WritePersonalFile() {
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / "kv_bench_foods_userfood.txt";
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (int i = 0; i < kFileLines; ++i)
    out << "\"Home-made food number " << i << " (1 portion)\"," << 100 + i % 300 << ','
        << 50 + i % 700 << ',' << i % 30 << ',' << i % 90 << ',' << i % 40 << "\r\n";
  return path;
}

// FoodValues of 1,000 personal codes spread evenly over a 10,000-line file.
void BM_PersonalFoodValues(benchmark::State& state) {
  const std::filesystem::path path = WritePersonalFile();
  auto file = std::make_unique<PersonalFoodFile>(path);
  if (file->lineCount() != kFileLines) {
    state.SkipWithError("personal food file not counted as written");
    return;
  }
  const FoodBook foods(file.get());
  for (auto _ : state) {
    std::int64_t sum = 0;
    for (int i = 0; i < kLookups; ++i) {
      const auto code =
          static_cast<FoodCode>(kFirstPersonalCode + i * kLookupStride + i % kLookupStride);
      sum += foods.Values(code).calories;
    }
    benchmark::DoNotOptimize(sum);
  }
  file.reset();
  std::filesystem::remove(path);
}
BENCHMARK(BM_PersonalFoodValues)->Unit(benchmark::kMillisecond);

// The view's search over all built-in foods, without a personal food file.
void BM_SearchBuiltInFoods(benchmark::State& state) {
  benchmark::DoNotOptimize(SearchFoods("warm-up", nullptr));  // builds the comparison texts
  for (auto _ : state) benchmark::DoNotOptimize(SearchFoods("Cheese", nullptr));
}
BENCHMARK(BM_SearchBuiltInFoods)->Unit(benchmark::kMicrosecond);

// The same search over the built-in foods and a 10,000-line personal food file, whose
// names the first search folds and the later ones reuse.
void BM_SearchWithPersonalFoods(benchmark::State& state) {
  const std::filesystem::path path = WritePersonalFile();
  PersonalFoodFile file(path);
  for (auto _ : state) benchmark::DoNotOptimize(SearchFoods("Number 12", &file));
  std::filesystem::remove(path);
}
BENCHMARK(BM_SearchWithPersonalFoods)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelvora

BENCHMARK_MAIN();
