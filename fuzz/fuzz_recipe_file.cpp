// Feeds arbitrary bytes to the reader of the recipe file, as a user's editor may leave it.
// Every recipe it takes keeps the file's rules, the problems are bounded, and what it takes is
// written back as a file that reads whole and the same.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "base/UnicodeText.h"
#include "day/DayArchive.h"
#include "day/Recipes.h"
#include "food/PersonalFoodWriter.h"

namespace {

using namespace kelvora;

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const RecipeFileRead read = ParseRecipeFile(bytes);
  Check(read.problems.size() <= kRecipeProblemsKept && read.problemCount >= read.problems.size());
  Check(read.Whole() == (read.problemCount == 0));
  std::set<std::string> names;
  std::set<FoodCode> codes;
  for (const Recipe& recipe : read.book.Recipes()) {
    Check(!PersonalNameProblem(recipe.name) && !PersonalNameProblem(recipe.portion));
    Check(names.insert(FoldedText(recipe.name)).second && codes.insert(recipe.code).second);
    Check(recipe.code >= kFirstPersonalCode && recipe.servings >= 1 &&
          recipe.servings <= kMostServings);
    Check(!recipe.cookedWeight ||
          (*recipe.cookedWeight >= 1 && *recipe.cookedWeight <= kMostCookedWeight));
    Check(recipe.ingredients.size() <= kMaxDayEntries);
    for (const CFood& entry : recipe.ingredients) Check(LimitAmount(entry.amount) == entry.amount);
  }
  const std::string text =
      RecipeFileText(read.book, [](FoodCode code) { return "food\t" + std::to_string(code); });
  const RecipeFileRead again = ParseRecipeFile(text);
  Check(again.Whole() && again.book.Recipes() == read.book.Recipes());
  return 0;
}
