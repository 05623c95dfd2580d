// Recipes: meals saved as personal foods. A recipe's personal food line holds one serving; the
// foods and amounts of its meal, its servings and its cooked weight are kept in a plain text
// file beside the personal food file, so that the meal can be eaten, changed and saved again.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/Catalogue.h"
#include "base/FileError.h"
#include "base/LineFileRead.h"
#include "day/DayModel.h"
#include "food/PersonalFoodFile.h"

namespace kelvora {

// The portion of a recipe's food unless one is given (kvtool's; the dialog offers it in the
// user's language).
inline constexpr std::string_view kDefaultPortion = N_("1 serving");
inline constexpr int kMostServings = 999;
// Grams of a whole dish: a serving of it weighs at most what a personal line holds.
inline constexpr std::int64_t kMostCookedWeight = std::int64_t{kMaxPersonalValue} * kMostServings;
// The recipe file is not read when larger, nor a line of it longer.
inline constexpr std::size_t kRecipeFileLimit = std::size_t{16} << 20;
inline constexpr std::size_t kRecipeLineLimit = 1024;
// The problems of a recipe file kept for the user to see; more are counted only.
inline constexpr std::size_t kRecipeProblemsKept = 20;

struct Recipe {
  std::string name;                          // the food's name, without its portion
  std::string portion{kDefaultPortion};      // the food's portion: one serving
  FoodCode code = 0;                         // its personal food line
  int servings = 1;                          // servings the meal makes
  std::optional<std::int64_t> cookedWeight;  // grams of the whole dish, when weighed
  std::vector<CFood> ingredients;            // the meal's entries, in order
  friend bool operator==(const Recipe&, const Recipe&) = default;
};

// "name (portion)": the name on the recipe's personal food line.
std::string RecipeFoodName(std::string_view name, std::string_view portion);

class RecipeBook {
 public:
  const std::vector<Recipe>& Recipes() const { return recipes_; }
  bool empty() const { return recipes_.empty(); }
  // The recipe of that name in any case (FoldedText).
  const Recipe* Find(std::string_view name) const;
  const Recipe* FindCode(FoodCode code) const;
  // text as a food code when it is digits alone, else as a name.
  const Recipe* FindNameOrCode(std::string_view text) const;
  // Puts recipe in place of the one of its name, or adds it at the end.
  void Put(Recipe recipe);

 private:
  std::vector<Recipe> recipes_;
};

using RecipeFileProblem = LineProblem;

// The problems are the first kRecipeProblemsKept; tooLarge is larger than kRecipeFileLimit.
struct RecipeFileRead : LineFileRead {
  RecipeBook book;  // the recipes read
};

// The recipes of a file's text (see RecipeFileText). Blank lines and lines beginning with "#"
// are passed over; any other line that is not understood is a problem, and a recipe whose
// "recipe" line is one is passed over with all its lines.
RecipeFileRead ParseRecipeFile(std::string_view text);
// Reads the file; a missing file is one without recipes.
RecipeFileRead ReadRecipeFile(const std::filesystem::path& path);
// The problems of read as lines "PATH:LINE: reason" (or the one reason the file is not read).
std::string RecipeFileProblemsText(std::string_view path, const RecipeFileRead& read);

// The file's text: a comment, then per recipe "recipe NAME", "code CODE", "portion TEXT",
// "servings N", "cooked-weight GRAMS" when weighed and one "food CODE AMOUNT NAME" an
// ingredient, NAME (foodName of the code) being for the reader only.
std::string RecipeFileText(const RecipeBook& book,
                           const std::function<std::string(FoodCode)>& foodName);
// The recipe file of a personal food file: "userfood.txt" -> "userfood-recipes.txt" beside it.
std::filesystem::path RecipeFilePath(const std::filesystem::path& personalFoods);

// A meal to save as a recipe.
struct RecipeRequest {
  std::string name;
  std::string portion{kDefaultPortion};
  int servings = 1;
  std::optional<std::int64_t> cookedWeight;
  std::vector<CFood> ingredients;
  NutrientValues total;  // the meal's total, as the day window shows it
};
// The entries and total of meal of the day, for the rest of the request to be filled in.
RecipeRequest RecipeFromMeal(const DayModel& day, int meal);

// One serving: each value of total (the cooked weight in place of its weight when given)
// divided by servings and rounded half up. Nothing, and why in *why, when one of them is beyond
// what a personal line holds.
std::optional<NutrientValues> ServingValues(const NutrientValues& total, int servings,
                                            std::optional<std::int64_t> cookedWeight,
                                            std::string* why);

enum class RecipeSaved {
  Added,       // a new recipe, its line added at the end of the personal food file
  Replaced,    // the recipe of that name, its line rewritten in place: same code, new values
  Exists,      // a recipe of that name is there: nothing written; ask, then save with replace
  Refused,     // the meal or its name cannot be saved so: nothing written, message says why
  FileFailed,  // a file could not be read or written: nothing changed, message says why
};

struct RecipeSaveResult {
  RecipeSaved status = RecipeSaved::Refused;
  Recipe recipe;          // Added, Replaced: as saved; Exists: the recipe there
  NutrientValues values;  // Added, Replaced: the serving on its line
  std::string message;    // Refused, FileFailed: what the user is told (may be several lines)
  // FileFailed by a file's error: message is its FileErrorMessage; otherwise message says what
  // is wrong in a file, a line each.
  FileError error = FileError::None;
};

// Saves the meal of request as a recipe of the personal food file at personalFoods, holding
// that file's lock and the recipe file's (waiting at most wait for each) from the reads to the
// saves: the food's line is added (or, with replace, the recipe's own line rewritten) and the
// recipe file rewritten, both atomically; when the second save fails the first is undone. A
// name is unique in any case among the lines; a recipe whose line no longer names its food is
// not rewritten; a recipe file with problems is not rewritten either.
RecipeSaveResult SaveRecipe(const std::filesystem::path& personalFoods,
                            const RecipeRequest& request, bool replace,
                            std::chrono::milliseconds wait);

// Why the food of recipe's code in foods is not the recipe's (its line has another name, or
// there is no line of the code any more), or an empty text when it is; foodFile names the
// personal food file in the text, written for whom (kvtool's records: English).
std::string RecipeFoodProblem(const Recipe& recipe, const FoodBook& foods,
                              std::string_view foodFile, TextFor whom);

// Puts the ingredients of recipe at the end of meal as one edit (AppendEntries); nothing when
// the day has no room for them.
std::optional<std::vector<DayModel::Change>> PutRecipeIntoMeal(DayModel& day, int meal,
                                                               const Recipe& recipe);

}  // namespace kelvora
