// A meal of 50 entries saved as a recipe of a personal food file of the whole USDA table, new
// and in place of itself; and 5,000 entries pasted into a meal of a day and taken back, with
// their clipboard form written and read.
//
// The personal food file is KV_BENCH_USERFOOD=FILE, made with
//   kvtool import-sr SR26_FOLDER -o FILE
// (7,612 foods). Each run works on a copy of it in a folder of its own.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "day/EntryBatch.h"
#include "day/EntryClipboard.h"
#include "day/Recipes.h"
#include "food/PersonalFoodFile.h"

namespace kelvora {
namespace {

namespace fs = std::filesystem;

constexpr int kRecipeEntries = 50;
constexpr int kPastedEntries = 5000;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A copy of the personal food file in a folder of its own, and the foods it names.
class Workspace {
 public:
  static std::unique_ptr<Workspace> Make(benchmark::State& state) {
    const char* given = std::getenv("KV_BENCH_USERFOOD");
    if (!given || !*given || !fs::is_regular_file(given)) {
      state.SkipWithError("set KV_BENCH_USERFOOD to a file made by kvtool import-sr");
      return nullptr;
    }
    return std::unique_ptr<Workspace>(new Workspace(given));
  }
  ~Workspace() {
    file_.reset();
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  const fs::path& Foods() const { return foods_; }
  const FoodBook& Book() const { return book_; }
  std::size_t Lines() const { return file_->lineCount(); }
  // The food file as it was given, and no recipes.
  void Reset() const {
    std::ofstream(foods_, std::ios::binary | std::ios::trunc) << original_;
    std::error_code ignored;
    fs::remove(RecipeFilePath(foods_), ignored);
  }

 private:
  explicit Workspace(const fs::path& given)
      : folder_(fs::temp_directory_path() / ("kv_bench_recipes_" + std::to_string(getpid()))),
        foods_(folder_ / "userfood.txt"),
        original_(ReadAll(given)) {
    fs::create_directories(folder_);
    Reset();
    file_.emplace(foods_);
    book_ = FoodBook(&*file_);
  }

  fs::path folder_;
  fs::path foods_;
  std::string original_;
  std::optional<PersonalFoodFile> file_;
  FoodBook book_;
};

// Entries of built-in foods and, every second one, of personal foods spread over the file.
std::vector<CFood> Entries(int count, std::size_t personalLines, bool personal) {
  std::vector<CFood> entries;
  for (int i = 0; i < count; ++i) {
    const bool mine = personal && i % 2 == 1 && personalLines > 0;
    const auto code =
        mine ? static_cast<FoodCode>(kFirstPersonalCode +
                                     (static_cast<std::size_t>(i) * 151) % personalLines)
             : static_cast<FoodCode>((i * 37) % kBuiltInFoodCount);
    entries.push_back({code, 0.5f + static_cast<float>(i % 7)});
  }
  return entries;
}

RecipeRequest MealOf(const Workspace& space, std::string name) {
  Meals meals;
  for (const CFood& entry : Entries(kRecipeEntries, space.Lines(), true)) meals[4].Append(entry);
  const DayModel day(space.Book(), meals);
  RecipeRequest request = RecipeFromMeal(day, 4);
  request.name = std::move(name);
  request.servings = 4;
  return request;
}

// A new recipe of 50 entries: the line added at the end of the 7,612 foods, the recipe file
// written; both files saved atomically (synced) under their locks.
void BM_SaveNewRecipe(benchmark::State& state) {
  const auto space = Workspace::Make(state);
  if (!space) return;
  const RecipeRequest request = MealOf(*space, "Benchmark stew");
  for (auto _ : state) {
    state.PauseTiming();
    space->Reset();
    state.ResumeTiming();
    const RecipeSaveResult result =
        SaveRecipe(space->Foods(), request, false, std::chrono::milliseconds(0));
    if (result.status != RecipeSaved::Added) {
      state.SkipWithError(("not added: " + result.message).c_str());
      return;
    }
  }
}
BENCHMARK(BM_SaveNewRecipe)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same recipe saved again in place of itself: its line rewritten, the recipe file too.
void BM_ReplaceRecipe(benchmark::State& state) {
  const auto space = Workspace::Make(state);
  if (!space) return;
  const RecipeRequest request = MealOf(*space, "Benchmark stew");
  SaveRecipe(space->Foods(), request, false, std::chrono::milliseconds(0));
  for (auto _ : state) {
    const RecipeSaveResult result =
        SaveRecipe(space->Foods(), request, true, std::chrono::milliseconds(0));
    if (result.status != RecipeSaved::Replaced) {
      state.SkipWithError(("not replaced: " + result.message).c_str());
      return;
    }
  }
}
BENCHMARK(BM_ReplaceRecipe)->Unit(benchmark::kMillisecond)->UseRealTime();

// 5,000 entries put at the end of a meal as one edit, as a paste does (argument 1: every second
// one a personal food); the meal is emptied again outside the timing.
void BM_Paste5000(benchmark::State& state) {
  const auto space = Workspace::Make(state);
  if (!space) return;
  const std::vector<CFood> pasted = Entries(kPastedEntries, space->Lines(), state.range(0) != 0);
  DayModel day(space->Book());
  for (auto _ : state) {
    benchmark::DoNotOptimize(AppendEntries(day, 2, pasted));
    state.PauseTiming();
    RemoveLastEntries(day, 2, pasted.size());
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Paste5000)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Its undo: the 5,000 entries taken out again.
void BM_UndoPaste5000(benchmark::State& state) {
  const auto space = Workspace::Make(state);
  if (!space) return;
  const std::vector<CFood> pasted = Entries(kPastedEntries, space->Lines(), state.range(0) != 0);
  DayModel day(space->Book());
  for (auto _ : state) {
    state.PauseTiming();
    AppendEntries(day, 2, pasted);
    state.ResumeTiming();
    benchmark::DoNotOptimize(RemoveLastEntries(day, 2, pasted.size()));
  }
}
BENCHMARK(BM_UndoPaste5000)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Copy: the 5,000 entries in the clipboard's own form and as plain text.
void BM_Copy5000(benchmark::State& state) {
  const auto space = Workspace::Make(state);
  if (!space) return;
  const std::vector<CFood> copied = Entries(kPastedEntries, space->Lines(), true);
  for (auto _ : state) {
    benchmark::DoNotOptimize(EncodeEntries(space->Book(), copied, "userfood.txt"));
    benchmark::DoNotOptimize(EntriesPlainText(space->Book(), copied));
  }
}
BENCHMARK(BM_Copy5000)->Unit(benchmark::kMillisecond);

// Paste's reading of the own form, with every personal food's name checked against the file.
void BM_DecodePaste5000(benchmark::State& state) {
  const auto space = Workspace::Make(state);
  if (!space) return;
  const std::string text =
      EncodeEntries(space->Book(), Entries(kPastedEntries, space->Lines(), true), "userfood.txt");
  for (auto _ : state) {
    const DecodedEntries decoded = DecodeEntries(text, space->Book());
    if (decoded.entries.size() != kPastedEntries) {
      state.SkipWithError("entries refused");
      return;
    }
  }
}
BENCHMARK(BM_DecodePaste5000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelvora

BENCHMARK_MAIN();
