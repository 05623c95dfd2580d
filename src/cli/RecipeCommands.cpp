/*
 * Saves a meal of a day file as a recipe and prints the stored recipes. RecipeCommand picks the
 * subcommand from the first word and passes on the rest. Saving checks every argument before it
 * reads the day, and reads the day before it touches the recipe file, so a mistake costs no
 * change. Listing and showing share one reader, which reports a damaged file but still hands over
 * what it read; results go to out as tab-separated lines and messages to err.
 */
#include "cli/RecipeCommands.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/AsciiText.h"
#include "base/Catalogue.h"
#include "base/StringTable.h"
#include "base/UnicodeText.h"
#include "cli/Arguments.h"
#include "cli/ExitStatus.h"
#include "cli/Options.h"
#include "cli/RecordWriter.h"
#include "day/DayModel.h"
#include "day/Recipes.h"

namespace kelvora::cli {
namespace {

std::string PathText(const std::filesystem::path& path) { return TextAsUtf8(path.native()); }

// Writes each line of text as "kvtool: LINE", its control characters escaped.
void SayLines(Io io, std::string_view text) {
  // A final line end adds no empty line: "a\nb\n" gives two lines. Text without a line end is
  // taken whole.
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    io.err << "kvtool: " << PlainField(text.substr(0, end)) << '\n';
    // The npos case is handled apart because npos + 1 wraps to 0, which would remove nothing and
    // loop forever.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
}

// The recipe file of the run, read; its problems said on err (status kExitFileError).
RecipeFileRead ReadRecipes(Context& context, int& status) {
  // The recipe file's place follows from the personal food file's path, so each food file has its
  // own recipes.
  const std::filesystem::path path = RecipeFilePath(context.personal.Path());
  RecipeFileRead read = ReadRecipeFile(path);
  // status is changed only on a problem, so the caller's kExitOk survives a whole read. The read
  // is returned either way.
  if (!read.Whole()) {
    status = kExitFileError;
    // A file error is written as it comes; problems within the file may fill several lines, and
    // each gets the program's prefix.
    if (read.error != FileError::None)
      context.io.err << RecipeFileProblemsText(PathText(path), read) << '\n';
    else
      SayLines(context.io, RecipeFileProblemsText(PathText(path), read));
  }
  return read;
}

// code, name, portion, servings, cooked weight, foods, the five values of its line, and what
// is wrong with that line.
std::vector<Cell> RecipeCells(Context& context, const Recipe& recipe) {
  const FoodBook& foods = context.personal.Foods();
  std::vector<Cell> cells{NumberCell(recipe.code),
                          TextCell(recipe.name),
                          TextCell(recipe.portion),
                          NumberCell(recipe.servings),
                          recipe.cookedWeight ? NumberCell(*recipe.cookedWeight) : TextCell(""),
                          NumberCell(static_cast<std::int64_t>(recipe.ingredients.size()))};
  // The values come from the food book by the recipe's code, not from a sum over the ingredients;
  // the cell after them tells when that food line has a problem.
  AppendValues(cells, foods.Values(recipe.code));
  cells.push_back(TextCell(
      RecipeFoodProblem(recipe, foods, PathText(context.personal.Path()), TextFor::Record)));
  return cells;
}

// A whole number from 1 to most. Nothing comes back both for absent text and for a refused one, so
// callers that must tell them apart check first that the option was given. what is a marked but
// untranslated phrase, translated only for the message.
std::optional<std::int64_t> NumberOption(Io io, const std::optional<std::string>& text,
                                         std::string_view what, std::int64_t most, int& status) {
  if (!text) return std::nullopt;
  // most is checked again after the conversion, and zero is refused: with most at 100, "0" and
  // "101" both give the usage error, "1" and "100" pass.
  const auto value = DigitsValue(*text, static_cast<std::uint64_t>(most));
  if (!value || *value < 1 || *value > static_cast<std::uint64_t>(most)) {
    status = UsageError(
        io,  // TRANSLATORS: %1 is N_("a number of servings") or N_("a cooked weight in grams").
        FormatText(Tr("recipe save: not %1 (1 to %2): %3"),
                   {Tr(what), std::to_string(most), Quoted(*text)}));
    return std::nullopt;
  }
  return static_cast<std::int64_t>(*value);
}

int Save(Context& context, Args args) {
  Io io = context.io;
  constexpr std::string_view kCommand = "recipe save";
  // The code below reads these by index (0 portion, 1 servings, 2 cooked weight, 3 replace), so a
  // new option belongs at the end or the indexes must change with it.
  Option options[] = {{"--portion", false, {}},
                      {"--servings", false, {}},
                      {"--cooked-weight", false, {}},
                      {"--replace", false, {}, true}};
  std::vector<std::string> operands;
  int status = kExitOk;
  if (!ReadOptions(io, kCommand, args, options, &operands, status)) return status;
  if (operands.size() != 3) return UsageError(io, Tr("recipe save: give DAY MEAL NAME"));
  const std::string& path = operands[0];
  const auto meal = ParseMeal(operands[1]);
  if (!meal)
    return UsageError(io, FormatText(Tr("recipe save: not a meal: %1 (0 to 5 or a meal name)"),
                                     Quoted(operands[1])));
  RecipeRequest request;
  if (options[1].value) {
    const auto servings =
        NumberOption(io, options[1].value, N_("a number of servings"), kMostServings, status);
    // The option was given, so nothing here means a refused number, with status already set.
    if (!servings) return status;
    request.servings = static_cast<int>(*servings);
  }
  if (options[2].value) {
    request.cookedWeight = NumberOption(io, options[2].value, N_("a cooked weight in grams"),
                                        kMostCookedWeight, status);
    if (!request.cookedWeight) return status;
  }
  if (options[0].value) request.portion = TextAsUtf8(*options[0].value);
  request.name = TextAsUtf8(operands[2]);

  Meals meals;
  if (!ReadDayOrReport(io, path, meals)) return kExitFileError;
  const DayModel day(context.personal.Foods(), std::move(meals));
  // Checked before anything is saved, so an empty meal cannot become a recipe without foods.
  if (day.Entries(*meal).empty())
    return Refused(io, FormatText(Tr("recipe save: %1: %2 has no entries to save"),
                                  {path, std::string(EnglishMealName(*meal))}));
  // Only the ingredients and the total come from the meal; copying the whole request would
  // overwrite the name, portion, servings and cooked weight read above.
  const RecipeRequest fromMeal = RecipeFromMeal(day, *meal);
  request.ingredients = fromMeal.ingredients;
  request.total = fromMeal.total;

  // The flag's value is the empty text, so its presence is what counts.
  const bool replace = options[3].value.has_value();
  const RecipeSaveResult result =
      SaveRecipe(context.personal.Path(), request, replace, kEditLockWait);
  // Only an added or replaced recipe goes on to the output below; the other results return with
  // their own exit status.
  switch (result.status) {
    case RecipeSaved::Added:
    case RecipeSaved::Replaced:
      break;
    case RecipeSaved::Exists:
      return Refused(
          io,
          FormatText(
              Tr("recipe save: a recipe named %1 is there already (code %2); give --replace to put "
                 "this meal in its place, and the days that ate it will count its new values"),
              {Quoted(result.recipe.name), std::to_string(result.recipe.code)}));
    case RecipeSaved::Refused:
      SayLines(io, "recipe save: " + result.message);
      return kExitRefused;
    case RecipeSaved::FileFailed:
      // A message with a file error is written whole, while one without is split into prefixed
      // lines.
      if (result.error != FileError::None)
        io.err << result.message << '\n';
      else
        SayLines(io, result.message);
      return kExitFileError;
  }
  // Finish is not called on text writers here, as it writes something only for JSON.
  RecordWriter writer(io.out, OutputFormat::Text);
  // The code and the food name share the first column, joined by a semicolon; the five values
  // follow, six columns in all.
  std::vector<Cell> cells{TextCell(std::to_string(result.recipe.code) + ";" +
                                   RecipeFoodName(result.recipe.name, result.recipe.portion))};
  AppendValues(cells, result.values);
  writer.Write(cells);
  return kExitOk;
}

int List(Context& context, Args args) {
  if (!args.empty()) return UsageError(context.io, Tr("recipe list: takes no arguments"));
  int status = kExitOk;
  const RecipeFileRead read = ReadRecipes(context, status);
  RecordWriter writer(context.io.out, OutputFormat::Text);
  // Recipes that could be read are listed even when the file had problems; the exit status still
  // tells of those.
  for (const Recipe& recipe : read.book.Recipes()) writer.Write(RecipeCells(context, recipe));
  return status;
}

int Show(Context& context, Args args) {
  if (args.size() != 1)
    return UsageError(context.io, Tr("recipe show: give the NAME or CODE of one recipe"));
  int status = kExitOk;
  const RecipeFileRead read = ReadRecipes(context, status);
  const std::string wanted = TextAsUtf8(args[0]);
  const Recipe* recipe = read.book.FindNameOrCode(wanted);
  if (!recipe) {
    Refused(context.io,
            FormatText(Tr("recipe show: no recipe is named %1 or has that code"), Quoted(wanted)));
    // A file error outranks the refusal, since the recipe may be missing only because its part of
    // the file was not read.
    return status == kExitOk ? kExitRefused : status;
  }
  const FoodBook& foods = context.personal.Foods();
  RecordWriter writer(context.io.out, OutputFormat::Text);
  writer.Write(RecipeCells(context, *recipe));
  // The recipe's own line comes first, then one line for each ingredient, with fewer columns:
  // code, amount, food and values.
  for (const CFood& entry : recipe->ingredients) writer.Write(EntryCells(foods, entry));
  return status;
}

}  // namespace

int RecipeCommand(Context& context, Args args) {
  if (args.empty()) return UsageError(context.io, Tr("recipe: give save, list or show"));
  const std::string& what = args[0];
  // args is not empty here, which subspan(1) needs; for a single word, rest is empty.
  const Args rest = args.subspan(1);
  if (what == "save") return Save(context, rest);
  if (what == "list") return List(context, rest);
  if (what == "show") return Show(context, rest);
  return UsageError(context.io, FormatText(Tr("recipe: not save, list or show: %1"), Quoted(what)));
}

}  // namespace kelvora::cli
