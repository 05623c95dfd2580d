/*
 * Turns a meal into a food of the personal food file and keeps what it was made of in a recipe
 * file beside it. Text from that file goes line by line through RecipeParser into a RecipeBook,
 * and RecipeFileText writes the whole book back. SaveRecipe ties the two files together: it checks
 * the request, locks and reads both, writes the food's line and then the recipe, and takes the
 * line back if the recipe cannot be written. A recipe and its food are joined by the code, which
 * follows from the line's place, and by the name RecipeFoodName builds, so both are compared
 * before a line is rewritten.
 */
#include "day/Recipes.h"

#include <algorithm>
#include <cstdint>
#include <unordered_set>
#include <utility>

#include "base/AsciiText.h"
#include "base/AtomicFile.h"
#include "base/Catalogue.h"
#include "base/StringTable.h"
#include "base/UnicodeText.h"
#include "day/AmountText.h"
#include "day/DayArchive.h"
#include "day/EntryBatch.h"
#include "food/FoodTable.h"
#include "food/PersonalFoodWriter.h"

namespace kelvora {
namespace {

namespace fs = std::filesystem;

// RecipeFileText writes these keys and RecipeParser looks for them. Changing one makes the lines
// of files already saved unknown to the parser.
constexpr std::string_view kRecipeKey = "recipe";
constexpr std::string_view kCodeKey = "code";
constexpr std::string_view kPortionKey = "portion";
constexpr std::string_view kServingsKey = "servings";
constexpr std::string_view kCookedWeightKey = "cooked-weight";
constexpr std::string_view kFoodKey = "food";
constexpr char kCommentMark = '#';
constexpr std::string_view kRecipeFileSuffix = "-recipes";
constexpr std::uint64_t kLargestCode = 65535;
// The code of the last line a full personal food file can have. It is itself allowed, hence the -
// 1.
constexpr std::uint64_t kLastPersonalCode = kFirstPersonalCode + kMaxPersonalLines - 1;

// Written anew at the top of each saved file. Every line has to begin with kCommentMark, or the
// parser would report it as a line before the first recipe.
constexpr std::string_view kFileHeader =
    "# Kelvora Vantreel recipes: meals saved as foods of the personal food file beside this\n"
    "# file. Each recipe is \"recipe NAME\", then \"code CODE\" (its food's code, 1000 + its\n"
    "# line), \"portion TEXT\", \"servings N\", \"cooked-weight GRAMS\" (when weighed) and one\n"
    "# \"food CODE AMOUNT\" a food of the meal, in order; the food's name after it is for the\n"
    "# reader only. Lines beginning with # are passed over and not kept when a recipe is saved.\n";

// Both bounds are allowed values. Text that is no number and a number out of range give the same
// empty result, so callers report the text itself: with least 1, "0" is refused just as "two" is.
std::optional<std::uint64_t> NumberIn(std::string_view text, std::uint64_t least,
                                      std::uint64_t most) {
  const auto value = DigitsValue(text, most);
  if (!value || *value < least || *value > most) return std::nullopt;
  return value;
}

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// Builds a RecipeFileRead from lines given in file order, followed by one call of Finish. It is
// either inside a recipe (current_ set), inside one that was refused (skipping_ set) or before the
// first. A bad line is reported and passed over, and reading goes on with the next.
class RecipeParser {
 public:
  void Line(std::size_t number, std::string_view text) {
    // The limit is on the bytes as they stand in the file, before any decoding, so an overlong
    // line costs no conversion.
    if (text.size() > kRecipeLineLimit) {
      Problem(number, FormatText(Tr("the line is longer than %1 characters"),
                                 std::to_string(kRecipeLineLimit)));
      return;
    }
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    // line, key and value are views into decoded, which ends with this call. Whatever outlives the
    // line, such as a name, a portion or a seen key, has to be copied into a string.
    const std::string decoded = TextAsUtf8(text);
    const std::string_view line = TrimBlanks(decoded);
    if (line.empty() || line.front() == kCommentMark) return;
    const auto [key, value] = SplitWord(line);
    if (key == kRecipeKey) {
      Start(number, value);
    } else if (!current_) {
      // A refused recipe has been reported at its first line. Its other lines are dropped in
      // silence until the next recipe line, so that one bad name does not give a problem for each
      // food below it.
      if (!skipping_)
        Problem(number, std::string(Tr("a line before the first \"recipe NAME\" line")));
    } else if (key == kFoodKey) {
      Food(number, value);
    } else if (key == kCodeKey || key == kPortionKey || key == kServingsKey ||
               key == kCookedWeightKey) {
      Field(number, key, value);
    } else {
      Problem(number, FormatText(Tr("not a line of a recipe (recipe, code, portion, servings, "
                                    "cooked-weight or food): %1"),
                                 Quoted(key)));
    }
  }

  // No line marks the end of a recipe, so the last one is still open here and would be lost
  // without Close. The result is moved out, which leaves the parser spent.
  RecipeFileRead Finish() {
    Close();
    return std::move(read_);
  }

  void Problem(std::size_t number, std::string reason) {
    read_.AddProblem(number, std::move(reason), kRecipeProblemsKept);
  }

 private:
  void Start(std::size_t number, std::string_view name) {
    // The recipe before ends here, whether or not the new one proves good, so this comes ahead of
    // every check that can return.
    Close();
    skipping_ = true;  // until the recipe proves good
    if (const auto problem = PersonalNameProblem(name)) {
      Problem(number, FormatText(Tr("not a recipe's name: %1"), *problem));
      return;
    }
    if (names_.size() >= kMaxPersonalLines) {
      Problem(number, std::string(Tr("more recipes than a personal food file has codes")));
      return;
    }
    // The folded name is what is kept, the same form RecipeBook::Find and Put compare. Names that
    // differ only in what folding evens out therefore count as one recipe, and Put in Close never
    // overwrites an earlier one.
    if (!names_.insert(FoldedText(name)).second) {
      Problem(number,
              FormatText(Tr("a second recipe named %1 (the first one counts)"), Quoted(name)));
      return;
    }
    skipping_ = false;
    current_ = Recipe{};
    current_->name = std::string(name);
    start_ = number;
    // What belongs to one recipe is reset here, while names_ and codes_ run on through the whole
    // file.
    seen_.clear();
    foodsFull_ = false;
  }

  // Takes the lines that may stand once in a recipe, in any order. A key is noted in seen_ only
  // after its value was accepted, so a bad line does not use up the key: "servings 0" is reported,
  // and a later "servings 4" still counts.
  void Field(std::size_t number, std::string_view key, std::string_view value) {
    if (std::find(seen_.begin(), seen_.end(), key) != seen_.end()) {
      Problem(number, FormatText(Tr("a second %1 line in the recipe (the first counts)"),
                                 std::string(key)));
      return;
    }
    if (key == kCodeKey) {
      const auto code = NumberIn(value, kFirstPersonalCode, kLastPersonalCode);
      if (!code) {
        Problem(number, FormatText(Tr("not a personal food code (%1 to %2): %3"),
                                   {std::to_string(kFirstPersonalCode),
                                    std::to_string(kLastPersonalCode), Quoted(value)}));
        return;
      }
      // codes_ holds the codes of the recipes already closed. A refused code leaves current_->code
      // at 0, so unless another code line follows, Close leaves the whole recipe out.
      if (codes_.contains(static_cast<FoodCode>(*code))) {
        Problem(number, FormatText(Tr("a second recipe with the code %1"), std::string(value)));
        return;
      }
      current_->code = static_cast<FoodCode>(*code);
    } else if (key == kPortionKey) {
      if (const auto problem = PersonalNameProblem(value)) {
        Problem(number, FormatText(Tr("not a portion: %1"), *problem));
        return;
      }
      current_->portion = std::string(value);
    } else if (key == kServingsKey) {
      const auto servings = NumberIn(value, 1, kMostServings);
      if (!servings) {
        Problem(number, FormatText(Tr("not a number of servings (1 to %1): %2"),
                                   {std::to_string(kMostServings), Quoted(value)}));
        return;
      }
      current_->servings = static_cast<int>(*servings);
    } else {
      // Only cooked-weight is left here, as Line passes on no other key. A recipe without the line
      // keeps cookedWeight empty, which stands for not weighed; 0 is refused.
      const auto grams = NumberIn(value, 1, kMostCookedWeight);
      if (!grams) {
        Problem(number, FormatText(Tr("not a cooked weight (1 to %1 grams): %2"),
                                   {std::to_string(kMostCookedWeight), Quoted(value)}));
        return;
      }
      current_->cookedWeight = static_cast<std::int64_t>(*grams);
    }
    seen_.emplace_back(key);
  }

  void Food(std::size_t number, std::string_view value) {
    // Set once the recipe is full, so the foods past the limit give one problem in all and not one
    // each.
    if (foodsFull_) return;
    if (current_->ingredients.size() >= kMaxDayEntries) {
      Problem(
          number,
          FormatText(Tr("more foods than the %1 a day can hold; the rest of them are passed over"),
                     std::to_string(kMaxDayEntries)));
      foodsFull_ = true;
      return;
    }
    // Only the first two words after the key are read, the code and the amount. The food's name
    // that RecipeFileText puts behind them is ignored, so a renamed food does not spoil the line.
    const auto [codeText, rest] = SplitWord(value);
    const auto code = NumberIn(codeText, 0, kLargestCode);
    if (!code) {
      Problem(number, FormatText(Tr("not a food code (0 to 65535): %1"), Quoted(codeText)));
      return;
    }
    const std::string_view amountText = SplitWord(rest).first;
    // A line with a code alone counts one portion. An amount that is there but cannot be read
    // drops the line instead of falling back to 1, which would change the recipe unnoticed.
    float amount = 1.0f;
    if (!amountText.empty()) {
      const auto parsed = ParseStoredAmount(amountText);
      if (!parsed) {
        Problem(number,
                FormatText(Tr("not an amount (0.1 to 100 portions): %1"), Quoted(amountText)));
        return;
      }
      amount = *parsed;
    }
    current_->ingredients.push_back({static_cast<FoodCode>(*code), amount});
  }

  // Ends the open recipe, if there is one, and puts it in the book. Code 0 means that no code line
  // was accepted: the codes Field takes start at kFirstPersonalCode. Without a code the recipe
  // could not be tied to its food, so it is reported at its first line and left out.
  void Close() {
    if (!current_) return;
    if (current_->code == 0) {
      Problem(start_, FormatText(Tr("the recipe %1 has no code line; it is left out"),
                                 Quoted(current_->name)));
    } else {
      codes_.insert(current_->code);
      read_.book.Put(std::move(*current_));
    }
    // Moving the recipe out leaves the optional set. Without the reset the next Close would store
    // the emptied recipe.
    current_.reset();
  }

  RecipeFileRead read_;
  // Empty before the first recipe and within a refused one.
  std::optional<Recipe> current_;
  // The line of the open recipe's name, kept for the problem Close may report much later.
  std::size_t start_ = 0;
  bool skipping_ = false;  // the lines of a recipe that was refused
  bool foodsFull_ = false;
  std::vector<std::string> seen_;  // the keys of the recipe's fields so far
  std::unordered_set<std::string> names_;
  std::unordered_set<FoodCode> codes_;
};

// floor(value / divisor + 1/2) for a positive divisor: half up, negative values too.
std::int64_t RoundedQuotient(std::int64_t value, std::int64_t divisor) {
  // 7 / 2: twice is 16, and 16 / 4 gives 4, so 3.5 goes up. Division truncates towards zero, so a
  // negative remainder needs one less: for -5 / 3 twice is -7, -7 / 6 gives -1 with remainder -1,
  // and the result is -2.
  const std::int64_t twice = 2 * value + divisor;
  const std::int64_t quotient = twice / (2 * divisor);
  return twice % (2 * divisor) < 0 ? quotient - 1 : quotient;
}

// "850 g", "40000 kcal", "300 g of fat".
std::string AmountOf(Nutrient n, std::int64_t value) {
  switch (n) {
    case Nutrient::Weight:
      return FormatText(Tr("%1 g"), std::to_string(value));
    case Nutrient::Calories:
      return FormatText(Tr("%1 kcal"), std::to_string(value));
    case Nutrient::Protein:
      return FormatText(Tr("%1 g of protein"), std::to_string(value));
    case Nutrient::Carbohydrate:
      return FormatText(Tr("%1 g of carbohydrate"), std::to_string(value));
    case Nutrient::Fat:
      break;
  }
  return FormatText(Tr("%1 g of fat"), std::to_string(value));
}

RecipeSaveResult Refusal(RecipeSaved status, std::string message) {
  RecipeSaveResult result;
  result.status = status;
  result.message = std::move(message);
  return result;
}

RecipeSaveResult FileFailure(FileError error, FileAction action, const fs::path& path) {
  // The error is kept beside the message, so that a caller can tell the kind of failure without
  // reading the text.
  RecipeSaveResult result =
      Refusal(RecipeSaved::FileFailed, FileErrorMessage(error, action, TextAsUtf8(path.native())));
  result.error = error;
  return result;
}

// The name of a food of the recipe file's ingredients: built-in from the table, personal from
// the lines of the edit.
std::string IngredientName(const PersonalFoodEdit& foods, FoodCode code) {
  // A personal code is turned into an index into the lines. One past the last line gets the text
  // of a deleted food, so a recipe can still be written after a food it uses has gone.
  if (code < kFirstPersonalCode) return std::string(FoodDisplayText(BuiltInFoods().Text(code)));
  const std::size_t index = code - kFirstPersonalCode;
  if (index < foods.LineCount()) return foods.Name(index);
  return std::string(FoodDisplayText(kDeletedFoodText));
}

}  // namespace

// "Stew" and "1 bowl" give "Stew (1 bowl)". SaveRecipe and RecipeFoodProblem build this again to
// tell whether a line is still the recipe's food, so with another form they would no longer
// recognise foods already saved.
std::string RecipeFoodName(std::string_view name, std::string_view portion) {
  return std::string(name) + " (" + std::string(portion) + ")";
}

// Compares folded names, one recipe after another. The pointer is into the book, and a later Put
// may overwrite what it points at.
const Recipe* RecipeBook::Find(std::string_view name) const {
  const std::string wanted = FoldedText(name);
  for (const Recipe& recipe : recipes_)
    if (FoldedText(recipe.name) == wanted) return &recipe;
  return nullptr;
}

const Recipe* RecipeBook::FindCode(FoodCode code) const {
  for (const Recipe& recipe : recipes_)
    if (recipe.code == code) return &recipe;
  return nullptr;
}

const Recipe* RecipeBook::FindNameOrCode(std::string_view text) const {
  // Digits up to 65535 are always taken as a code, with no second try as a name: "1200" finds the
  // recipe with that code or nothing. A larger number is looked up as a name.
  if (const auto code = NumberIn(text, 0, kLargestCode))
    return FindCode(static_cast<FoodCode>(*code));
  return Find(text);
}

// A recipe of the same folded name is replaced where it stands, so saving it again keeps the order
// of the file. A new one goes to the end.
void RecipeBook::Put(Recipe recipe) {
  const std::string wanted = FoldedText(recipe.name);
  for (Recipe& existing : recipes_) {
    if (FoldedText(existing.name) == wanted) {
      existing = std::move(recipe);
      return;
    }
  }
  recipes_.push_back(std::move(recipe));
}

RecipeFileRead ParseRecipeFile(std::string_view text) {
  RecipeParser parser;
  TextLines lines(text);
  for (std::string_view line; lines.Next(line);) parser.Line(lines.Number(), line);
  return parser.Finish();
}

RecipeFileRead ReadRecipeFile(const fs::path& path) {
  RecipeFileRead read;
  std::string bytes;
  if (const FileError error = ReadRegularFileIfAny(path, kRecipeFileLimit, bytes);
      error != FileError::None) {
    read.error = error;
  } else if (bytes.size() > kRecipeFileLimit) {
    // A file over the limit is not parsed even in part, and its book stays empty.
    read.tooLarge = true;
  } else {
    read = ParseRecipeFile(bytes);
  }
  return read;
}

std::string RecipeFileProblemsText(std::string_view path, const RecipeFileRead& read) {
  const std::string name(path);
  if (read.error != FileError::None) return FileErrorMessage(read.error, FileAction::Open, name);
  if (read.tooLarge)
    return FormatText(Tr("%1 is larger than %2 MB, so it is no recipe file"),
                      {name, std::to_string(kRecipeFileLimit >> 20)});
  std::string text;
  for (const RecipeFileProblem& problem : read.problems)
    text += name + ":" + std::to_string(problem.line) + ": " + problem.reason + "\n";
  // problemCount also counts the problems that were not kept. With 25 found and 20 kept, the last
  // line speaks of 5 more.
  if (read.problemCount > read.problems.size())
    text += FormatText(Tr("%1: and %2 more lines that are passed over"),
                       {name, std::to_string(read.problemCount - read.problems.size())}) +
            "\n";
  // Drops the last line end. The text is empty when there was nothing to report, and pop_back must
  // not be called then.
  if (!text.empty()) text.pop_back();
  return text;
}

// The file is made from the book alone, so comments and lines the parser passed over do not
// survive a save. Controls in a food's name become blanks, as a line end there would split the
// food's line in two.
std::string RecipeFileText(const RecipeBook& book,
                           const std::function<std::string(FoodCode)>& foodName) {
  std::string text(kFileHeader);
  for (const Recipe& recipe : book.Recipes()) {
    text += "\n";
    text += std::string(kRecipeKey) + " " + recipe.name + "\n";
    text += std::string(kCodeKey) + " " + std::to_string(recipe.code) + "\n";
    text += std::string(kPortionKey) + " " + recipe.portion + "\n";
    text += std::string(kServingsKey) + " " + std::to_string(recipe.servings) + "\n";
    if (recipe.cookedWeight)
      text += std::string(kCookedWeightKey) + " " + std::to_string(*recipe.cookedWeight) + "\n";
    for (const CFood& entry : recipe.ingredients) {
      text += std::string(kFoodKey) + " " + std::to_string(entry.code) + " " +
              ExactAmountText(entry.amount) + " " + BlanksForControls(foodName(entry.code)) + "\n";
    }
  }
  return text;
}

// "foods.txt" gives "foods-recipes.txt" in the same folder, so each personal food file has its own
// recipes.
fs::path RecipeFilePath(const fs::path& personalFoods) {
  fs::path name = personalFoods.stem();
  name += std::string(kRecipeFileSuffix);
  name += personalFoods.extension();
  return personalFoods.parent_path() / name;
}

// Fills in only the foods and their total. Name, portion, servings and cooked weight are left for
// the caller to set.
RecipeRequest RecipeFromMeal(const DayModel& day, int meal) {
  RecipeRequest request;
  const CMeal& entries = day.Entries(meal);
  request.ingredients.assign(entries.begin(), entries.end());
  request.total = day.MealTotal(meal);
  return request;
}

// Divides each value by the servings, rounds it and then checks the rounded value. 850 g in 4
// servings is 212.5 and becomes 213 g; 1 g in 3 servings becomes 0 and is refused. A cooked weight
// takes the place of the summed weight alone, as the other values are still those of the foods.
// why may be null.
std::optional<NutrientValues> ServingValues(const NutrientValues& total, int servings,
                                            std::optional<std::int64_t> cookedWeight,
                                            std::string* why) {
  const auto refuse = [why](std::string reason) {
    if (why) *why = std::move(reason);
    return std::nullopt;
  };
  if (servings < 1 || servings > kMostServings)
    return refuse(FormatText(Tr("the servings of a meal are 1 to %1, not %2"),
                             {std::to_string(kMostServings), std::to_string(servings)}));
  if (cookedWeight && (*cookedWeight < 1 || *cookedWeight > kMostCookedWeight))
    return refuse(FormatText(Tr("the cooked weight of a meal is 1 to %1 g, not %2"),
                             {std::to_string(kMostCookedWeight), std::to_string(*cookedWeight)}));
  NutrientValues serving;
  for (const Nutrient n : kNutrients) {
    const std::int64_t whole =
        n == Nutrient::Weight && cookedWeight ? *cookedWeight : std::int64_t{total[n]};
    const std::int64_t value = RoundedQuotient(whole, servings);
    // A weight of 0 would read as 100 g.
    const std::int64_t least = n == Nutrient::Weight ? 1 : 0;
    const bool weight = n == Nutrient::Weight;
    // TRANSLATORS: %1 and %2 are amounts: "850 g", "40000 kcal", "300 g of fat".
    if (value < least)
      return refuse(FormatText(
          weight ? Tr("a serving would weigh %1, less than the %2 a personal food weighs at "
                      "least; give fewer servings")
                 : Tr("a serving would hold %1, less than the %2 a personal food holds at least"),
          {AmountOf(n, value), AmountOf(n, least)}));
    if (value > kMaxPersonalValue)
      return refuse(FormatText(
          weight ? Tr("a serving would weigh %1, more than the %2 a personal food can weigh; "
                      "give more servings")
                 : Tr("a serving would hold %1, more than the %2 a personal food can hold; give "
                      "more servings"),
          {AmountOf(n, value), AmountOf(n, kMaxPersonalValue)}));
    serving[n] = static_cast<std::int32_t>(value);
  }
  return serving;
}

// Everything that can be judged from the request alone is checked before a file is opened. Then
// come the locks, the checks against both files, and the two writes. Each return before the first
// write leaves both files as they were.
RecipeSaveResult SaveRecipe(const fs::path& personalFoods, const RecipeRequest& request,
                            bool replace, std::chrono::milliseconds wait) {
  // The parser trims its lines too, so blanks around the name would not come back when the file is
  // read.
  const std::string name(TrimBlanks(request.name));
  const std::string portion(TrimBlanks(request.portion));
  if (const auto problem = PersonalNameProblem(name))
    return Refusal(RecipeSaved::Refused, *problem);
  if (portion.empty())
    return Refusal(RecipeSaved::Refused, FormatText(Tr("a food needs its portion, such as %1"),
                                                    Quoted(Tr(kDefaultPortion))));
  if (request.ingredients.empty())
    return Refusal(RecipeSaved::Refused, std::string(Tr("the meal has no entries to save")));
  if (request.ingredients.size() > kMaxDayEntries)
    return Refusal(RecipeSaved::Refused,
                   FormatText(Tr("a recipe holds at most %1 foods, as many as a day file"),
                              std::to_string(kMaxDayEntries)));
  std::string why;
  const auto values = ServingValues(request.total, request.servings, request.cookedWeight, &why);
  if (!values) return Refusal(RecipeSaved::Refused, why);
  const std::string foodName = RecipeFoodName(name, portion);
  const auto line = PersonalFoodLine(foodName, *values, &why);
  if (!line) return Refusal(RecipeSaved::Refused, why);

  // Both files stay locked from their reads to the saves: no other save comes in between.
  PersonalFoodEdit foods;
  if (FileError error = foods.Open(personalFoods, wait); error != FileError::None) {
    if (foods.TooLarge())
      return Refusal(RecipeSaved::FileFailed,
                     FormatText(Tr("%1 is far larger than a personal food file"),
                                TextAsUtf8(personalFoods.native())));
    return FileFailure(error, FileAction::Open, personalFoods);
  }
  // The recipe file is locked second. Code that takes both locks should keep this order, or two
  // saves could each hold the file the other waits for.
  const fs::path recipePath = RecipeFilePath(personalFoods);
  FileLock recipeLock;
  if (FileError error = recipeLock.Acquire(recipePath, wait); error != FileError::None)
    return FileFailure(error, FileAction::Save, recipePath);
  RecipeFileRead read = ReadRecipeFile(recipePath);
  // The save below rewrites the file from what was read. Going on after a problem would delete the
  // lines that were passed over, so the file has to be read whole first.
  if (!read.Whole()) {
    return Refusal(RecipeSaved::FileFailed,
                   FormatText(Tr("%1\ncorrect the recipe file first; nothing was saved"),
                              RecipeFileProblemsText(TextAsUtf8(recipePath.native()), read)));
  }

  const std::string foodFile = TextAsUtf8(personalFoods.native());
  const Recipe* existing = read.book.Find(name);
  // Set when the line of an existing recipe is to be replaced; empty when a new line is to be
  // added.
  std::optional<std::size_t> index;
  if (existing) {
    RecipeSaveResult result;
    if (!replace) {
      // Nothing is written. The stored recipe goes back to the caller, who can call again with
      // replace set.
      result.status = RecipeSaved::Exists;
      result.recipe = *existing;
      return result;
    }
    // The line is rewritten only while it is still the recipe's food.
    const std::size_t k = existing->code - kFirstPersonalCode;
    const std::string code = std::to_string(existing->code);
    // k does not wrap round, as the parser accepts no code below kFirstPersonalCode. Code 1007 is
    // index 7 and needs at least 8 lines.
    if (k >= foods.LineCount())
      return Refusal(
          RecipeSaved::Refused,
          FormatText(Tr("%1 has no line for the code %2 of the recipe %3 any more; correct its "
                        "code in %4 or remove the recipe there"),
                     {foodFile, code, Quoted(existing->name), TextAsUtf8(recipePath.native())}));
    // Compared with the stored portion, not the requested one, because the line still has its old
    // name. That lets a replacement change the portion.
    if (FoldedText(foods.Name(k)) != FoldedText(RecipeFoodName(existing->name, existing->portion)))
      return Refusal(RecipeSaved::Refused,
                     FormatText(Tr("the code %1 of the recipe %2 names %3 in %4, not the recipe's "
                                   "food; correct its code in %5 or remove the recipe there"),
                                {code, Quoted(existing->name), Quoted(foods.Name(k)), foodFile,
                                 TextAsUtf8(recipePath.native())}));
    index = k;
  }
  // index is the line about to be replaced, which already has this very name when the portion
  // stays the same.
  if (const auto taken = foods.FindName(foodName, index))
    return Refusal(
        RecipeSaved::Refused,
        FormatText(
            Tr("%1 has a food named %2 already (code %3); give the recipe another name or portion"),
            {foodFile, Quoted(foods.Name(*taken)), std::to_string(kFirstPersonalCode + *taken)}));
  if (!index) {
    if (foods.LineCount() >= kMaxPersonalLines)
      return Refusal(RecipeSaved::Refused,
                     FormatText(Tr("%1 holds %2 foods, the most a personal food file can have"),
                                {foodFile, std::to_string(kMaxPersonalLines)}));
    // The code the added line will get: with 12 lines it is 1012. A recipe that already has it
    // points past the end of the food file and would suddenly own the new food. Two recipes would
    // then share one code, and the next read would refuse the second.
    const auto code = static_cast<FoodCode>(kFirstPersonalCode + foods.LineCount());
    if (const Recipe* stale = read.book.FindCode(code))
      return Refusal(RecipeSaved::Refused,
                     FormatText(Tr("the recipe %1 in %2 has the code %3, which no line of %4 has; "
                                   "correct its code or remove the recipe first"),
                                {Quoted(stale->name), TextAsUtf8(recipePath.native()),
                                 std::to_string(code), foodFile}));
  }

  Recipe recipe;
  recipe.name = name;
  recipe.portion = portion;
  recipe.servings = request.servings;
  recipe.cookedWeight = request.cookedWeight;
  recipe.ingredients = request.ingredients;
  std::size_t written = 0;
  // The food file is written first: if that fails, the recipe file has not been touched. The
  // recipe's code is set only afterwards, from the index that was really written.
  const FileError saved = index ? foods.Replace(*index, *line) : foods.Append(*line, &written);
  if (saved != FileError::None) return FileFailure(saved, FileAction::Save, personalFoods);
  if (index) written = *index;
  recipe.code = static_cast<FoodCode>(kFirstPersonalCode + written);
  // Put gets a copy, as the recipe is moved into the result below. From here on existing must not
  // be used.
  read.book.Put(recipe);

  const std::string text =
      RecipeFileText(read.book, [&foods](FoodCode code) { return IngredientName(foods, code); });
  if (FileError error = SaveFileAtomically(recipePath, TextBytes(text)); error != FileError::None) {
    // Without its recipe the line would be a food that cannot be saved again.
    foods.Restore();
    return FileFailure(error, FileAction::Save, recipePath);
  }
  RecipeSaveResult result;
  result.status = index ? RecipeSaved::Replaced : RecipeSaved::Added;
  result.recipe = std::move(recipe);
  result.values = *values;
  return result;
}

// An empty text means that the recipe's code still names its food. The checks run in this order
// because a name can only be compared once the code is known to have a line.
std::string RecipeFoodProblem(const Recipe& recipe, const FoodBook& foods,
                              std::string_view foodFile, TextFor whom) {
  const std::string text = foods.Text(recipe.code);
  const std::string code = std::to_string(recipe.code);
  // The code found in the text is compared with the one asked for, and a difference counts as the
  // line being gone.
  if (recipe.code < kFirstPersonalCode || FoodTextCode(text) != recipe.code)
    // TRANSLATORS: %1 is the personal food file, %2 the recipe's food code.
    return FormatText(TrFor(whom, N_("no line of %1 has the code %2 any more")), {foodFile, code});
  const std::string_view name = FoodDisplayText(text);
  if (FoldedText(name) != FoldedText(RecipeFoodName(recipe.name, recipe.portion)))
    // TRANSLATORS: %1 is the recipe's food code, %2 the food's name in quotes, %3 the
    // personal food file.
    return FormatText(TrFor(whom, N_("the code %1 names %2 in %3, not the recipe's food")),
                      {code, Quoted(name), foodFile});
  return {};
}

// Adds the foods of the recipe as entries of their own, not its saved food. Their amounts are
// those of the whole meal and are not divided by the servings.
std::optional<std::vector<DayModel::Change>> PutRecipeIntoMeal(DayModel& day, int meal,
                                                               const Recipe& recipe) {
  return AppendEntries(day, meal, recipe.ingredients);
}

}  // namespace kelvora
