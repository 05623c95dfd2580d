// The search of the personal foods as kvtool makes it (the file read once in parts) and as the
// program makes it (the food book's names folded at its first search and kept), the reading of
// the food book at start, and a search of what was added since the last one. The foods are
// those of $KV_BENCH_USERFOOD (such as `kvtool import-sr` writes: 7,612 foods from USDA SR26),
// else 7,612 made-up ones. bench/search.sh sets kvtool's search beside grep -i.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "food/FoodSearch.h"
#include "food/PersonalFoodFile.h"

namespace kelvora {
namespace {

namespace fs = std::filesystem;

constexpr int kMadeUpFoods = 7'612;
// Texts that find nothing (the whole file is gone through), a few foods, and many.
const char* const kTexts[] = {"zzzz", "artichokes, (globe", "raw"};

const fs::path& FoodFile() {
  static const fs::path path = [] {
    if (const char* given = std::getenv("KV_BENCH_USERFOOD"); given && *given)
      return fs::path(given);
    const fs::path made = fs::temp_directory_path() / "kv_bench_search_userfood.txt";
    std::ofstream out(made, std::ios::binary | std::ios::trunc);
    for (int i = 0; i < kMadeUpFoods; ++i)
      out << "\"Food number " << i << (i % 5 == 0 ? ", raw" : ", cooked, boiled") << " (1 cup)\","
          << 100 + i % 300 << ',' << 50 + i % 700 << ',' << i % 30 << ',' << i % 90 << ',' << i % 40
          << "\n";
    return made;
  }();
  return path;
}

// kvtool search TEXT, less the process: built-in foods, then the file read once in parts.
void BM_SearchFileOnce(benchmark::State& state) {
  const char* text = kTexts[state.range(0)];
  std::size_t found = 0;
  for (auto _ : state) found = SearchFoodsInFile(text, FoodFile()).size();
  state.SetLabel(std::string(text) + ": " + std::to_string(found) + " lines");
}
BENCHMARK(BM_SearchFileOnce)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// The day window's search once its food book has folded the names.
void BM_SearchFoodBook(benchmark::State& state) {
  const char* text = kTexts[state.range(0)];
  const PersonalFoodFile file(FoodFile());
  SearchFoods("warm-up", &file);  // folds the names, as the first search of a run does
  std::size_t found = 0;
  for (auto _ : state) found = SearchFoods(text, &file).size();
  state.SetLabel(std::string(text) + ": " + std::to_string(found) + " lines");
}
BENCHMARK(BM_SearchFoodBook)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// What start-up does with the file: read it and find its lines.
void BM_ReadFoodBook(benchmark::State& state) {
  for (auto _ : state) {
    const PersonalFoodFile file(FoodFile());
    benchmark::DoNotOptimize(file.lineCount());
  }
}
BENCHMARK(BM_ReadFoodBook)->Unit(benchmark::kMicrosecond);

// The first search of a run, which folds every name.
void BM_FirstSearchOfTheFoodBook(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto file = std::make_unique<PersonalFoodFile>(FoodFile());
    state.ResumeTiming();
    benchmark::DoNotOptimize(SearchFoods("zzzz", file.get()));
    state.PauseTiming();
    file.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FirstSearchOfTheFoodBook)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kelvora

BENCHMARK_MAIN();
