// kvtool import-sr's work on the whole of USDA SR26 (from $KV_SR26_DIR, else
// ../shared/data/usda-sr26 beside the source folder): reading the release, making the lines and
// saving the file; and the search over the built-in foods and the imported ones.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "base/AtomicFile.h"
#include "food/FoodSearch.h"
#include "food/FoodTable.h"
#include "food/PersonalFoodFile.h"
#include "food/SrFoodLines.h"
#include "food/SrRelease.h"

namespace kelvora {
namespace {

namespace fs = std::filesystem;

fs::path SrFolder() {
  if (const char* env = std::getenv("KV_SR26_DIR"); env && *env) return env;
  return fs::path(__FILE__).parent_path().parent_path().parent_path() / "shared" / "data" /
         "usda-sr26";
}

const fs::path kOutput = fs::temp_directory_path() / "kv_bench_import_userfood.txt";

// Everything import-sr -o does: read, make the lines, write the file atomically.
bool Import(const fs::path& output, std::size_t& lineCount) {
  std::vector<SrFood> foods;
  SrProblem problem;
  if (!ReadSrRelease(SrFolder(), foods, problem)) return false;
  const std::vector<std::string> lines = SrFoodLines(foods, FoodTableSources());
  std::size_t added = 0;
  const std::string bytes = AppendFoodLines({}, {}, lines, added);
  lineCount = added;
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  return SaveFileAtomically(output, std::span(data, bytes.size())) == FileError::None;
}

void BM_ImportSr26(benchmark::State& state) {
  std::size_t lines = 0;
  for (auto _ : state) {
    if (!Import(kOutput, lines)) {
      state.SkipWithError(("cannot import " + SrFolder().string()).c_str());
      return;
    }
  }
  state.counters["lines"] = static_cast<double>(lines);
  fs::remove(kOutput);
}
BENCHMARK(BM_ImportSr26)->Unit(benchmark::kMillisecond);

// kvtool search and the view's search with the imported file as the personal foods.
void BM_SearchWithImportedFoods(benchmark::State& state) {
  std::size_t lines = 0;
  if (!Import(kOutput, lines)) {
    state.SkipWithError(("cannot import " + SrFolder().string()).c_str());
    return;
  }
  PersonalFoodFile file(kOutput);
  std::size_t found = 0;
  for (auto _ : state) {
    found = SearchFoods("raw", &file).size();
    benchmark::DoNotOptimize(found);
  }
  state.counters["found"] = static_cast<double>(found);
  fs::remove(kOutput);
}
BENCHMARK(BM_SearchWithImportedFoods)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelvora

BENCHMARK_MAIN();
