// kvtool recipe: a meal saved as a personal food and eaten in other days, saved again under its
// name, listed and shown; refused with the program's rules and nothing written.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "KvtoolRunner.h"

namespace kelvora::cli::test {
namespace {

// LUNCH: 2.5 butter pats, a beer and a bagel: 435 g, 382 kcal, 8, 43, 12.
const std::string kCooked =
    DayBytes({{0, 37, 1.0f}, {2, 161, 2.5f}, {2, 34, 1.0f}, {2, 436, 1.0f}});
// The first line of userfood.txt answers to code 1000, so the first recipe saved after it gets
// 1001.
const std::string kFoods = "\"Oat cake (1 piece)\",30,120,3,18,4\n";

// Gives each test a fresh folder with a cooked day and a personal food file that already holds one
// food, so a save has to append to that file and leave the existing line as it is.
class RecipeTest : public KvtoolTest {
 protected:
  // The base class goes first: it makes the work folder that Write puts both files into.
  void SetUp() override {
    KvtoolTest::SetUp();
    Write("cooked.kv2", kCooked);
    Write("userfood.txt", kFoods);
  }
};

// Follows one recipe through its life: saved, eaten in two days, replaced, listed and shown. Each
// step builds on the files the one before left, so the order matters.
TEST_F(RecipeTest, SavedEatenChangedAndTheDaysFollow) {
  const RunResult saved =
      Run({"recipe", "save", "cooked.kv2", "lunch", "Beer stew", "--servings", "2"});
  ASSERT_EQ(saved.status, 0) << saved.err;
  // The lunch is divided by 2 servings and halves are rounded up: 435 g gives 217.5 and so 218,
  // 382 kcal gives 191, and 43 gives 21.5 and so 22.
  EXPECT_EQ(saved.out, "1001;Beer stew (1 serving)\t218\t191\t4\t22\t6\n");
  EXPECT_EQ(saved.err, "");
  EXPECT_EQ(Read("userfood.txt"), kFoods + "\"Beer stew (1 serving)\",218,191,4,22,6\n");
  EXPECT_EQ(Run({"food", "1001"}).out, "1001;Beer stew (1 serving)\t218\t191\t4\t22\t6\n");
  // The recipe file keeps the entries of the whole meal in the day's order, with the amounts as
  // eaten and not divided by the servings.
  EXPECT_NE(Read("userfood-recipes.txt")
                .find("\nrecipe Beer stew\ncode 1001\nportion 1 serving\nservings 2\n"
                      "food 161 2.5 Butter, pat (1 pat)\nfood 34 1 Beer, light (12 fl oz)\n"
                      "food 436 1 Bagels, enriched (1 bagel)\n"),
            std::string::npos)
      << Read("userfood-recipes.txt");

  ASSERT_EQ(Run({"add", "monday.kv2", "dinner", "1001", "2"}).status, 0);
  ASSERT_EQ(Run({"copy", "monday.kv2", "tuesday.kv2"}).status, 0);
  EXPECT_EQ(Run({"totals", "monday.kv2", "tuesday.kv2"}).out,
            "monday.kv2\t436\t382\t8\t44\t12\ntuesday.kv2\t436\t382\t8\t44\t12\n");

  // Saving again under the name asks first and writes nothing.
  ASSERT_EQ(Run({"add", "cooked.kv2", "lunch", "161"}).status, 0);
  // Taken after the extra butter pat went into the cooked day, so the refused save below has
  // changed values it could have written.
  const std::string recipes = Read("userfood-recipes.txt");
  const RunResult asked =
      Run({"recipe", "save", "cooked.kv2", "lunch", "BEER STEW", "--servings", "2"});
  // BEER STEW meets the stored Beer stew, as names are compared without regard to case; the
  // message gives the stored spelling.
  EXPECT_EQ(asked.status, 1);
  EXPECT_EQ(asked.err,
            "kvtool: recipe save: a recipe named 'Beer stew' is there already (code 1001); give "
            "--replace to put this meal in its place, and the days that ate it will count its new "
            "values\n");
  EXPECT_EQ(Read("userfood-recipes.txt"), recipes);

  // The replacement keeps code 1001 but takes the new spelling of the name. Options are given both
  // as two arguments and with an equals sign.
  const RunResult replaced = Run({"recipe", "save", "--replace", "cooked.kv2", "lunch", "BEER STEW",
                                  "--servings=2", "--cooked-weight", "600"});
  ASSERT_EQ(replaced.status, 0) << replaced.err;
  // The cooked weight replaces the sum of the foods' weights, 600 / 2 = 300 g, while the other
  // values still come from the foods: 382 + 35 = 417 kcal, halved and rounded up to 209.
  EXPECT_EQ(replaced.out, "1001;BEER STEW (1 serving)\t300\t209\t4\t22\t8\n");
  EXPECT_EQ(Read("userfood.txt"), kFoods + "\"BEER STEW (1 serving)\",300,209,4,22,8\n");
  EXPECT_EQ(Run({"totals", "monday.kv2", "tuesday.kv2"}).out,
            "monday.kv2\t600\t418\t8\t44\t16\ntuesday.kv2\t600\t418\t8\t44\t16\n");

  // The 4 after the cooked weight counts the recipe's foods. The last field is the note, empty
  // here, so the line ends with a tab.
  EXPECT_EQ(Run({"recipe", "list"}).out,
            "1001\tBEER STEW\t1 serving\t2\t600\t4\t300\t209\t4\t22\t8\t\n");
  // The added butter pat stays an entry of its own at the end and is not merged with the 2.5 pats
  // of the same code.
  const std::string shown =
      "1001\tBEER STEW\t1 serving\t2\t600\t4\t300\t209\t4\t22\t8\t\n"
      "161\t2.5\tButter, pat (1 pat)\t12\t87\t0\t0\t10\n"
      "34\t1.\tBeer, light (12 fl oz)\t355\t95\t1\t5\t0\n"
      "436\t1.\tBagels, enriched (1 bagel)\t68\t200\t7\t38\t2\n"
      "161\t1.\tButter, pat (1 pat)\t5\t35\t0\t0\t4\n";
  // Show finds a recipe by its name in any case or by its code, with the same output.
  EXPECT_EQ(Run({"recipe", "show", "beer stew"}).out, shown);
  EXPECT_EQ(Run({"recipe", "show", "1001"}).out, shown);
}

// Each refused command must leave the folder as it was, so the cases share one folder and don't
// depend on their order.
TEST_F(RecipeTest, RefusesWithAReasonAndWritesNothing) {
  // The two entries together weigh 43600 g, and without --servings that is one serving, above the
  // limit of 32767 g.
  Write("full.kv2", DayBytes({{0, 180, 100.0f}, {0, 180, 100.0f}}));
  const struct {
    std::vector<std::string> args;
    // 1 where the request itself is refused, 2 where a file cannot be read, 64 where the command
    // line is wrong.
    int status;
    // The start of the expected error output; a text without a final line break leaves the rest of
    // the message open.
    std::string err;
  } cases[] = {
      {{"recipe", "save", "cooked.kv2", "dinner", "X"},
       1,
       "kvtool: recipe save: cooked.kv2: DINNER has no entries to save\n"},
      {{"recipe", "save", "full.kv2", "0", "Oil"},
       1,
       "kvtool: recipe save: a serving would weigh 43600 g, more than the 32767 g a personal "
       "food can weigh; give more servings\n"},
      {{"recipe", "save", "cooked.kv2", "2", "Oat cake", "--portion", "1 PIECE"},
       1,
       "kvtool: recipe save: userfood.txt has a food named 'Oat cake (1 piece)' already (code "
       "1000); give the recipe another name or portion\n"},
      {{"recipe", "save", "cooked.kv2", "2", "12\" sub"},
       1,
       "kvtool: recipe save: a food's name "
       "cannot hold a double quote"},
      {{"recipe", "save", "cooked.kv2", "2", std::string(100, 'n')},
       1,
       "kvtool: recipe save: the food's line would be 131 characters long"},
      {{"recipe", "save", "missing.kv2", "2", "X"}, 2, "missing.kv2" + kNotFoundMessage},
      {{"recipe", "save", "cooked.kv2", "2"}, 64, "kvtool: recipe save: give DAY MEAL NAME\n"},
      {{"recipe", "save", "cooked.kv2", "tea", "X"}, 64, "kvtool: recipe save: not a meal: 'tea'"},
      {{"recipe", "save", "cooked.kv2", "2", "X", "--servings", "0"},
       64,
       "kvtool: recipe save: not a number of servings (1 to 999): '0'\n"},
      {{"recipe", "save", "cooked.kv2", "2", "X", "--servings", "2.5"},
       64,
       "kvtool: recipe save: not a number of servings (1 to 999): '2.5'\n"},
      {{"recipe", "save", "cooked.kv2", "2", "X", "--cooked-weight", "0"},
       64,
       "kvtool: recipe save: not a cooked weight in grams (1 to 32734233): '0'\n"},
      {{"recipe", "save", "cooked.kv2", "2", "X", "--replace=yes"},
       64,
       "kvtool: recipe save: --replace takes no value\n"},
      {{"recipe", "cook"}, 64, "kvtool: recipe: not save, list or show: 'cook'\n"},
      {{"recipe"}, 64, "kvtool: recipe: give save, list or show\n"},
      {{"recipe", "show", "Nothing"},
       1,
       "kvtool: recipe show: no recipe is named 'Nothing' or has that code\n"},
  };
  for (const auto& c : cases) {
    const RunResult r = Run(c.args);
    EXPECT_EQ(r.status, c.status) << ArgsText(c.args) << r.err;
    // Cuts the output to the length of the expected text, so a usage text or further detail may
    // follow it.
    EXPECT_EQ(r.err.substr(0, c.err.size()), c.err) << ArgsText(c.args);
    EXPECT_EQ(r.out, "") << ArgsText(c.args);
    EXPECT_EQ(Read("userfood.txt"), kFoods) << ArgsText(c.args);
    // The exact set of names also shows that no recipe file and no temporary file was left behind.
    EXPECT_EQ(Names(), (std::set<std::string>{"cooked.kv2", "full.kv2", "userfood.txt"}))
        << ArgsText(c.args);
  }
}

TEST_F(RecipeTest, ARecipeFileWithProblemsIsNamedAndNotRewritten) {
  // Good lacks the portion and servings lines and is still read, as 1 serving each; Bad has an
  // unreadable number and no code, and the last line starts with an escape character.
  const std::string recipes =
      "recipe Good\ncode 1000\nfood 34 1\n"
      "recipe Bad\nservings many\n"
      "\x1b[31m red\n";
  Write("userfood-recipes.txt", recipes);
  // A damaged file still lists its readable recipes, but status 2 tells a script that the list is
  // not whole.
  const RunResult list = Run({"recipe", "list"});
  EXPECT_EQ(list.status, 2);
  EXPECT_EQ(list.out,
            "1000\tGood\t1 serving\t1\t\t1\t30\t120\t3\t18\t4\t"
            "the code 1000 names 'Oat cake (1 piece)' in userfood.txt, not the "
            "recipe's food\n");
  EXPECT_EQ(list.err,
            "kvtool: userfood-recipes.txt:5: not a number of servings (1 to 999): 'many'\n"
            "kvtool: userfood-recipes.txt:6: not a line of a recipe (recipe, code, portion, "
            "servings, cooked-weight or food): '\\x1b[31m'\n"
            "kvtool: userfood-recipes.txt:4: the recipe 'Bad' has no code line; it is left out\n");
  EXPECT_EQ(Run({"recipe", "show", "good"}).status, 2);

  // A save would have to write the recipe file anew and lose the lines it could not read, so it
  // stops before either file is touched.
  const RunResult saved = Run({"recipe", "save", "cooked.kv2", "lunch", "New"});
  EXPECT_EQ(saved.status, 2);
  EXPECT_NE(saved.err.find("kvtool: correct the recipe file first; nothing was saved\n"),
            std::string::npos)
      << saved.err;
  EXPECT_EQ(Read("userfood.txt"), kFoods);
  EXPECT_EQ(Read("userfood-recipes.txt"), recipes);
}

// Saves at the same moment follow one another: every food and every recipe lands, each recipe
// with its own line.
TEST_F(RecipeTest, ConcurrentSavesKeepEveryRecipe) {
  constexpr int kRounds = 8;
  for (int round = 0; round < kRounds; ++round) {
    const std::string n = std::to_string(round);
    // Both runs are started before either is waited for, so they can overlap; Start gives each its
    // own output files. The round number keeps the names distinct, so no save is refused as a
    // duplicate.
    const Started first = Start({"recipe", "save", "cooked.kv2", "lunch", "A" + n});
    const Started second = Start({"recipe", "save", "cooked.kv2", "breakfast", "B" + n});
    EXPECT_EQ(Wait(first).status, 0);
    EXPECT_EQ(Wait(second).status, 0);
  }
  const RunResult list = Run({"recipe", "list"});
  ASSERT_EQ(list.status, 0) << list.err;
  std::size_t recipes = 0;
  // Stops at each line break in turn; the increment steps past the one just counted.
  for (std::size_t pos = 0; (pos = list.out.find('\n', pos)) != std::string::npos; ++pos) {
    ++recipes;
    // An empty note: the code names the recipe's food.
    EXPECT_EQ(list.out[pos - 1], '\t') << list.out;
  }
  EXPECT_EQ(recipes, 2u * kRounds);
  // Oat cake holds 1000, so 16 recipes take 1001 to 1016. The last code exists only if no save
  // overwrote another's food.
  EXPECT_EQ(Run({"food", std::to_string(1000 + 2 * kRounds)}).out.substr(0, 5),
            std::to_string(1000 + 2 * kRounds) + ";");
  EXPECT_EQ(Names(), (std::set<std::string>{"cooked.kv2", "userfood-recipes.txt", "userfood.txt"}));
}

}  // namespace
}  // namespace kelvora::cli::test
