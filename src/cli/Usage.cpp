/*
 * Builds the complete help text of kvtool as one string: the usage line, the commands, the notes
 * on their arguments, files and settings, and the exit statuses. It first joins the quoted English
 * meal names into a list, then gathers the paragraphs from the catalogue, and last joins these
 * with blank lines, with the meal list filled in. Only that list is derived from program data.
 * Options, ranges, defaults and exit statuses are plain words in the paragraphs, so a change to a
 * command has to be made here by hand as well.
 */
#include "cli/Usage.h"

#include "base/Catalogue.h"
#include "base/StringTable.h"
#include "food/FoodTable.h"

namespace kelvora::cli {

// Adjacent literals within one Tr call join into a single text, so a paragraph is one catalogue
// text however many source lines it takes, and each line of it needs its own "\n": leave one out
// and two lines of help run together. The array below holds string_views, which own nothing, so
// the texts that Tr returns must stay alive until the loop at the end has read them. The columns
// are aligned with spaces inside the texts, so a reworded option has to keep the explanations at
// the same column.
std::string UsageText() {
  // The meal names, three to a line, as kvtool takes them in every language.
  constexpr int kMealsPerLine = 3;
  // Has to be finished before the paragraphs are joined, because the loop at the end hands it to
  // FormatText as it stands. It ends without a comma, period or line break: the paragraph that
  // takes it supplies the period and the "\n" after "%1".
  std::string meals;
  // The list follows kMealCount, but the sentence that shows it says "0 to 5" in fixed words.
  // Another number of meals would lengthen or shorten the list and leave that range as it was.
  for (int m = 0; m < kMealCount; ++m) {
    // The separator goes in front of a name, which is why the first has none and the last leaves
    // no comma behind. With six meals, m = 1 and 2 get ", ", m = 3 gets a comma and a line break
    // as 3 % 3 is 0, and m = 4 and 5 get ", " again: two lines of three names. The test for 0 must
    // come first, since 0 % 3 is 0 too and would open the list with a comma.
    meals += m == 0 ? "" : m % kMealsPerLine == 0 ? ",\n" : ", ";
    // The quotes show where a name begins and ends, which a separator alone would not do for a
    // name of several words.
    meals += '"';
    // Taken in index order from 0 and not passed through Tr, unlike the paragraph around the list,
    // so the names read the same whatever language the help is in.
    meals += EnglishMealName(m);
    meals += '"';
  }
  // Each paragraph is a text of the catalogue; the blank lines between them are not.
  // clang-format off: the lines as the usage shows them.
  const std::string_view paragraphs[] = {
      Tr("Usage: kvtool COMMAND [ARGUMENTS]\n"),
      Tr("Commands:\n"
         "  food CODE...                      each food's text and the values of one portion\n"
         "  groups                            the 29 food groups: index, name, first code, count\n"
         "  group G                           the foods of group G (0 to 28 or its name)\n"
         "  search TEXT                       the foods whose name contains TEXT, in any case\n"
         "  show FILE                         the entries of a day file, meal by meal\n"
         "  totals [--meals] [--csv] FILE...  the day total of each file (--meals: and of each meal)\n"
         "  export [--csv|--json] FILE...     every entry of the days, one record each\n"
         "  add FILE MEAL CODE [AMOUNT]       appends an entry; creates FILE when it is missing\n"
         "  remove FILE MEAL INDEX            removes entry INDEX (from 0) of a meal\n"
         "  copy FROM MEAL TO [MEAL]          appends the entries of a meal of day file FROM to the\n"
         "                                    meal of TO (the same meal unless MEAL is given);\n"
         "                                    copy FROM TO copies every meal into the same meal\n"
         "  recipe save DAY MEAL NAME [--portion TEXT] [--servings N] [--cooked-weight G]\n"
         "         [--replace] | list | show NAME|CODE\n"
         "                                    saves a meal of DAY as a personal food of one serving\n"
         "                                    and its foods as a recipe; lists the recipes; shows a\n"
         "                                    recipe with its foods\n"
         "  desirable --height IN --sex male|female --frame small|medium|large [--units UNITS]\n"
         "                                    the recommended weight in pounds (or kilograms)\n"
         "  need --age N --weight LB --activity N [--units UNITS]\n"
         "                                    the daily caloric need and the suggested fat grams\n"
         "  bmi --weight LB --height IN [--units UNITS]\n"
         "                                    the body mass index\n"
         "  plan [--weight LB] [--activity N] [--days N] [--units UNITS] [--pdf OUT.pdf] FILE...\n"
         "                                    the weight control plan of the days in FILE...\n"
         "                                    (--pdf: and its printout as PDF, which takes\n"
         "                                    --font, --paper and --landscape as report does)\n"
         "  report FILE -o OUT.pdf [--font FAMILY] [--threshold N] [--paper SIZE]\n"
         "         [--landscape]              the printed nutritional analysis of a day as PDF\n"
         "         --days [FOLDER|FILE...] [--from DATE] [--to DATE] [--units UNITS] -o OUT.pdf\n"
         "         [and the options above]    the review of the days (see days) as PDF\n"
         "  import-sr SR_FOLDER [-o FILE] [--append]\n"
         "                                    the foods of a USDA SR release that are not built in,\n"
         "                                    as personal food lines (-o: into FILE; --append: after\n"
         "                                    the foods FILE holds, adding those it does not have)\n"
         "  days [FOLDER|FILE...] [--from DATE] [--to DATE] [--threshold N] [--csv|--json]\n"
         "         [--units UNITS]\n"
         "                                    the review of the days of a period: a line per day\n"
         "                                    file, the totals, the average per day with entries\n"
         "                                    and the average per calendar day\n"
         "  weight add DATE WEIGHT | list [--csv|--json] | remove DATE, each [--units UNITS]\n"
         "                                    the weight log: logs the weight of a date (pounds\n"
         "                                    or kilograms, one a day), lists the weights with\n"
         "                                    their 7-day average, removes the weight of a date\n"
         "  --help                            shows this text\n"
         "  --version                         shows the version\n"),
      Tr("MEAL is 0 to 5 or a meal name in any case: %1"
         ".\n"
         "AMOUNT counts portions of the food; it defaults to 1 and is kept within 0.1 to 100.\n"
         "Values are weight (g), calories (kcal), protein (g), carbohydrate (g) and fat (g),\n"
         "separated by tabs unless --csv or --json is given.\n"
         "Personal foods (codes from 1000) are read from userfood.txt in the current folder.\n"),
      Tr("The health tools take whole numbers, as --height 70 or --height=70, and move a number\n"
         "outside the range of their dialog into it: desirable height 57 to 75 inches; need age\n"
         "25 to 65, weight 100 to 210 pounds, activity 1 to 10; bmi weight 50 to 400 pounds,\n"
         "height 48 to 85 inches; plan weight 100 to 400 pounds, activity 1 to 10, days 7 to 365.\n"
         "UNITS is us (pounds, feet and inches) or metric (kilograms, centimetres), by default\n"
         "the program's choice (Options, Units): metric weights take one decimal and heights are\n"
         "whole centimetres, desirable height 145 to 191; need weight 45.0 to 95.5; bmi weight\n"
         "22 to 182, height 122 to 216; plan weight 45.0 to 181.5; the weights printed and the\n"
         "weight log's weights (which it keeps in pounds) are then in kilograms.\n"
         "plan starts from the dialog's settings (kelvora.ini in $XDG_CONFIG_HOME or ~/.config)\n"
         "and prints one line per value, name and value separated by a tab; each FILE counts as\n"
         "often as it is given, and one that cannot be opened counts as a day of zeros.\n"
         "Without --weight, plan starts from the latest weight of the weight log, if any.\n"
         "With --pdf it also writes the plan's printout: a line of totals per FILE and the\n"
         "summary, on as many pages as it takes.\n"
         "The PDF files are set in the report font, Times New Roman (or --font FAMILY), as\n"
         "fontconfig finds it, on SIZE A4 (the default), Letter, A5 or Legal paper, upright or\n"
         "with --landscape on its side.\n"),
      Tr("days reads the day files (*.kv2) of each FOLDER (the current one when none is given)\n"
         "and each FILE. A day's date is the one its file name holds (2027-01-05 or 20270105,\n"
         "with any text around it), else the day the file was last changed. The period is\n"
         "--from to --to (DATE is YYYY-MM-DD), by default from the first to the last day found.\n"
         "A day of two files, or a file that cannot be read, is listed with the reason and not\n"
         "counted. The weight log is weights.txt in $XDG_DATA_HOME/kelvora (or\n"
         "~/.local/share/kelvora), one \"YYYY-MM-DD WEIGHT\" a line.\n"),
      Tr("copy creates TO when it is missing and refuses to pass the 32764 entries a day file\n"
         "holds. recipe save divides the meal's total (with the cooked weight G in place of\n"
         "its weight) by the N servings (1 to 999, 1 by default), rounded half up, and adds\n"
         "the food \"NAME (TEXT)\" (TEXT \"1 serving\" by default) at the end of userfood.txt;\n"
         "the meal's foods and amounts go to userfood-recipes.txt beside it. A recipe of that\n"
         "name in any case is saved again only with --replace, which rewrites its line in\n"
         "place: it keeps its code, and the days that ate it count its new values.\n"),
      Tr("import-sr reads ABBREV.txt, FOOD_DES.txt and WEIGHT.txt of SR_FOLDER (the ASCII files\n"
         "of the USDA's Standard Reference, release 26 or Legacy). The same release gives the\n"
         "same lines in the same order, so with --append the foods FILE holds keep their codes.\n"),
      Tr("Exit status: 0 done; 1 nothing found, no such food or no such entry, a day file that\n"
         "would hold too many entries, a personal food file that would be replaced or\n"
         "overfilled, no font at all for a PDF, a date with a weight already or none to remove,\n"
         "or a recipe that cannot be saved as asked (its name taken, a recipe of that name\n"
         "without --replace, a serving beyond what a personal food holds); 2 a file could not\n"
         "be read or written (for days, one of those listed; for weight, a line of the weight\n"
         "log that is no weight line; for recipe, a line of the recipe file it cannot read),\n"
         "or SR_FOLDER is not an SR release (nothing is written then); 64 wrong usage.\n"),
  };
  // clang-format on
  std::string text;
  // The order of the array is the order of the help. A new paragraph needs only a place in the
  // array, as the blank line before it and the filling in of the meals happen here.
  for (std::string_view paragraph : paragraphs) {
    // Each paragraph already ends its last line, so one more "\n" makes a blank line between two
    // of them. Testing text, not a counter, keeps the help from opening with a blank line.
    if (!text.empty()) text += '\n';
    // Every paragraph goes through FormatText, though only the one on MEAL holds "%1". Any other
    // paragraph could name the meals by holding "%1" too; by the same token, "%1" cannot be used
    // in these texts for anything else.
    text += FormatText(paragraph, meals);
  }
  // Ends in the single "\n" of the last paragraph, since blank lines are added only before a
  // paragraph. A caller can write it out without adding a line end.
  return text;
}

}  // namespace kelvora::cli
