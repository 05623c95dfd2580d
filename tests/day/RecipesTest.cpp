// Recipes: one serving's values, the recipe file read from hostile text and written back, and
// a meal saved as a food, added or rewritten in place, with nothing written when it is refused.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "base/Catalogue.h"
#include "day/DayArchive.h"
#include "day/Recipes.h"
#include "food/PersonalFoodFile.h"

namespace kelvora {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

// Copies the display text into a string of its own, so the name can be handed on as the callback
// result that RecipeFileText asks for.
std::string BuiltInName(FoodCode code) {
  return std::string(FoodDisplayText(BuiltInFoods().Text(code)));
}

// Each value is divided by itself and rounded half up: for 2 servings 435 / 2 = 217.5 gives 218
// and 43 / 2 = 21.5 gives 22, while for 3 servings 382 / 3 = 127.33 gives 127. A cooked weight is
// divided the same way but changes only the first value: 1000 / 3 gives 333.
TEST(Recipes, AServingIsTheTotalDividedRoundedHalfUp) {
  const NutrientValues total(435, 382, 8, 43, 12);
  const struct {
    int servings;
    std::optional<std::int64_t> cooked;
    NutrientValues serving;
  } cases[] = {
      {1, std::nullopt, total},
      {2, std::nullopt, {218, 191, 4, 22, 6}},
      {3, std::nullopt, {145, 127, 3, 14, 4}},
      {8, std::nullopt, {54, 48, 1, 5, 2}},
      // The cooked weight takes the weight's place.
      {2, 900, {450, 191, 4, 22, 6}},
      {3, 1000, {333, 127, 3, 14, 4}},
  };
  // A refused serving is an empty optional, which equals no values, so the comparison fails and
  // prints the reason left in why.
  for (const auto& c : cases) {
    std::string why;
    EXPECT_EQ(ServingValues(total, c.servings, c.cooked, &why), c.serving)
        << c.servings << " servings: " << why;
  }
  // 65534 / 2 is exactly 32767, the largest value still accepted. The null pointer shows that a
  // caller may leave out the reason, both here and on a refusal.
  EXPECT_EQ(ServingValues({65534, 0, 0, 0, 0}, 2, std::nullopt, nullptr),
            NutrientValues(32767, 0, 0, 0, 0));
  // 32767.5 rounds up, beyond a line's values.
  EXPECT_FALSE(ServingValues({65535, 0, 0, 0, 0}, 2, std::nullopt, nullptr));
}

TEST(Recipes, AServingBeyondALinesValuesIsRefused) {
  // The limits apply to the rounded serving and not to the total: 70000 g of fat over 2 servings
  // is refused as 35000 g, and 1 g over 3 servings rounds to 0 g. A cooked weight of 1 g over 3
  // servings fails the same way although the raw total weighs 500 g. The upper bound for the
  // cooked weight, 32734233 g, is 999 servings of 32767 g.
  const struct {
    NutrientValues total;
    int servings;
    std::optional<std::int64_t> cooked;
    std::string why;
  } cases[] = {
      {{40000, 100, 0, 0, 0},
       1,
       std::nullopt,
       "a serving would weigh 40000 g, more than the 32767 g a personal food can weigh; give "
       "more servings"},
      {{500, 40000, 0, 0, 0},
       1,
       std::nullopt,
       "a serving would hold 40000 kcal, more than the 32767 kcal a personal food can hold"},
      {{500, 0, 0, 0, 70000}, 2, std::nullopt, "35000 g of fat"},
      {{1, 10, 0, 0, 0},
       3,
       std::nullopt,
       "a serving would weigh 0 g, less than the 1 g a personal food weighs at least; give fewer "
       "servings"},
      {{500, 10, 0, 0, 0}, 3, 1, "weigh 0 g"},
      // A wrapped total.
      {{500, -5, 0, 0, 0}, 1, std::nullopt, "hold -5 kcal"},
      {{500, 10, 0, 0, 0}, 0, std::nullopt, "the servings of a meal are 1 to 999, not 0"},
      {{500, 10, 0, 0, 0}, 1000, std::nullopt, "not 1000"},
      {{500, 10, 0, 0, 0}, 1, 0, "the cooked weight of a meal is 1 to 32734233 g, not 0"},
  };
  // The reason is matched as a substring, so a case can give the whole sentence or just the part
  // that tells its refusal from the others.
  for (const auto& c : cases) {
    std::string why;
    EXPECT_FALSE(ServingValues(c.total, c.servings, c.cooked, &why));
    EXPECT_NE(why.find(c.why), std::string::npos) << why;
  }
}

// A recipe with every field set, shared by the round trip and the meal test. Its own code 1003 is
// not among the built-in foods, which the stale code check at the end depends on.
Recipe Chili() {
  Recipe recipe;
  recipe.name = "Chili";
  recipe.portion = "1 bowl";
  recipe.code = 1003;
  recipe.servings = 4;
  recipe.cookedWeight = 1800;
  // Two built-in foods and one personal food, 1001, so that writing the file has to ask for both
  // kinds of name.
  recipe.ingredients = {{161, 2.5f}, {34, 1.0f}, {1001, 0.1f}};
  return recipe;
}

TEST(RecipeFile, IsReadBackAsWritten) {
  RecipeBook book;
  book.Put(Chili());
  // Sets no portion, servings or cooked weight, so the defaults have to survive the round trip
  // too.
  Recipe plain;
  plain.name = "Café au lait";
  plain.code = 1000;
  plain.ingredients = {{37, 1.0f}};
  book.Put(plain);
  // The tab in the personal food's name must come out as a space, or the name would break up its
  // line.
  const std::string text = RecipeFileText(book, [](FoodCode code) {
    return code < kFirstPersonalCode ? BuiltInName(code) : "tab\tin name";
  });
  // Amounts are written in short decimal form, 2.5, 1 and 0.1, and the comparison after parsing
  // shows that they give back exactly the same floats.
  EXPECT_NE(text.find("\nrecipe Chili\ncode 1003\nportion 1 bowl\nservings 4\n"
                      "cooked-weight 1800\nfood 161 2.5 Butter, pat (1 pat)\n"
                      "food 34 1 Beer, light (12 fl oz)\nfood 1001 0.1 tab in name\n"),
            std::string::npos)
      << text;
  const RecipeFileRead read = ParseRecipeFile(text);
  EXPECT_TRUE(read.Whole()) << RecipeFileProblemsText("recipes", read);
  EXPECT_EQ(read.book.Recipes(), book.Recipes());
  // Names are found whatever their case, accented letters included. FindNameOrCode takes digits as
  // a code and gives null when no recipe has it.
  EXPECT_EQ(read.book.Find("CAFÉ AU LAIT")->code, 1000);
  EXPECT_EQ(read.book.FindNameOrCode("1003")->name, "Chili");
  EXPECT_EQ(read.book.FindNameOrCode("chili")->code, 1003);
  EXPECT_EQ(read.book.FindNameOrCode("1004"), nullptr);
}

TEST(RecipeFile, NamesEveryLineItPassesOver) {
  // Line endings with a carriage return, indentation and repeated spaces are accepted without a
  // problem. A refused line does not use up its keyword: "servings 0" is passed over, so "servings
  // 3" is the first that counts and "servings 4" the second. In the same way Stew still gets 1005
  // after two refused codes.
  const std::string text =
      "junk before\n"         // 1
      "# a comment\n"         // 2
      "recipe Soup\r\n"       // 3
      "  code   1001  \n"     // 4
      "servings 0\n"          // 5
      "servings 3\n"          // 6
      "servings 4\n"          // 7
      "food 34\n"             // 8: amount 1
      "food 34 nan\n"         // 9
      "food 34 100.5\n"       // 10
      "food 65536 1\n"        // 11
      "food 436 2 Bagels\n"   // 12
      "cooked-weight 12.5\n"  // 13
      "portion 12\" pizza\n"  // 14
      "colour red\n"          // 15
      "\n"                    // 16
      "recipe SOUP\n"         // 17: a second Soup, passed over with its lines
      "code 1002\n"           // 18
      "recipe No code\n"      // 19
      "food 34 1\n"           // 20
      "recipe Stew\n"         // 21
      "code 1001\n"           // 22: Soup's code
      "code 999\n"            // 23
      "code 1005\n" +         // 24
      std::string(kRecipeLineLimit + 1, 'x') +
      "\n" +                 // 25
      "recipe bad\tname\n";  // 26
  const RecipeFileRead read = ParseRecipeFile(text);
  std::vector<std::size_t> lines;
  for (const RecipeFileProblem& problem : read.problems) lines.push_back(problem.line);
  EXPECT_EQ(lines,
            (std::vector<std::size_t>{1, 5, 7, 9, 10, 11, 13, 14, 15, 17, 19, 22, 23, 25, 26}));
  // Must stop the test when the count is off, since the checks below index into the list.
  ASSERT_EQ(read.problems.size(), 15u);
  EXPECT_EQ(read.problems[0].reason, "a line before the first \"recipe NAME\" line");
  EXPECT_EQ(read.problems[2].reason, "a second servings line in the recipe (the first counts)");
  EXPECT_EQ(read.problems[9].reason, "a second recipe named 'SOUP' (the first one counts)");
  EXPECT_EQ(read.problems[10].reason, "the recipe 'No code' has no code line; it is left out");
  EXPECT_EQ(read.problems[11].reason, "a second recipe with the code 1001");
  EXPECT_FALSE(read.Whole());

  ASSERT_EQ(read.book.Recipes().size(), 2u);
  const Recipe& soup = read.book.Recipes()[0];
  EXPECT_EQ(soup.code, 1001);
  EXPECT_EQ(soup.servings, 3);
  // The refused portion and cooked-weight lines leave the fields as if they had not been given.
  EXPECT_EQ(soup.portion, kDefaultPortion);
  EXPECT_EQ(soup.cookedWeight, std::nullopt);
  // An amount left out counts as 1, and the name after an amount, such as "Bagels", is not kept.
  EXPECT_EQ(soup.ingredients, (std::vector<CFood>{{34, 1.0f}, {436, 2.0f}}));
  EXPECT_EQ(read.book.Recipes()[1].code, 1005);
  const std::string said = RecipeFileProblemsText("r.txt", read);
  EXPECT_EQ(said.substr(0, said.find('\n')),
            "r.txt:1: a line before the first \"recipe NAME\" line");
}

TEST(RecipeFile, HostileFilesAreBounded) {
  // A recipe of more foods than a day can take keeps what a day can take and says so once.
  std::string text = "recipe Big\ncode 1000\n";
  // Ten foods too many must make one problem, not ten.
  for (std::size_t i = 0; i < kMaxDayEntries + 10; ++i) text += "food 34 1\n";
  const RecipeFileRead big = ParseRecipeFile(text);
  EXPECT_EQ(big.problemCount, 1u);
  EXPECT_EQ(big.book.Recipes().at(0).ingredients.size(), kMaxDayEntries);

  // Problems beyond those kept are counted.
  std::string junk = "recipe A\ncode 1000\n";
  // The list of problems stops growing at its limit while problemCount goes on. With 20 problems
  // spelled out, 100 bad lines leave 80 for the closing line of the text.
  for (int i = 0; i < 100; ++i) junk += "nonsense\n";
  const RecipeFileRead many = ParseRecipeFile(junk);
  EXPECT_EQ(many.problems.size(), kRecipeProblemsKept);
  EXPECT_EQ(many.problemCount, 100u);
  EXPECT_NE(RecipeFileProblemsText("r", many).find("r: and 80 more lines that are passed over"),
            std::string::npos);
}

// Gives each test a folder of its own with the paths of a food file and its recipe file, neither
// of them made yet. SaveRecipe is told only the food file, so recipes_ has to match the name it
// derives from that.
class RecipeSaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The random number keeps runs at the same time apart, and the test's name keeps the tests
    // apart.
    folder_ = fs::temp_directory_path() /
              ("kv_recipes_" + std::to_string(std::random_device{}()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder_);
    foods_ = folder_ / "userfood.txt";
    recipes_ = folder_ / "userfood-recipes.txt";
  }
  void TearDown() override {
    std::error_code ignored;
    // Undoes the read-only mode that one test sets. Many tests end without a recipe file, and the
    // error code keeps that from throwing.
    fs::permissions(recipes_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(folder_);
  }

  // Binary mode keeps the bytes as given, and the temporary stream is closed by the end of the
  // statement, so the text is on file before the next step reads it.
  static void Write(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  }
  // A file that is not there reads as empty text, so tests that care about the difference also ask
  // whether it exists.
  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // Butter and beer: 367 g, 182 kcal, 1, 5, 10.
  static RecipeRequest Meal(std::string name, int servings = 1,
                            std::string portion = std::string(kDefaultPortion)) {
    // Goes through a day and RecipeFromMeal, as a real save would, instead of filling in the
    // ingredients by hand.
    Meals meals;
    meals[0].Append({161, 2.5f});
    meals[0].Append({34, 1.0f});
    RecipeRequest request = RecipeFromMeal(DayModel(BuiltInFoods(), meals), 0);
    request.name = std::move(name);
    request.servings = servings;
    request.portion = std::move(portion);
    return request;
  }

  static RecipeRequest Empty(std::string name) {
    RecipeRequest request;
    request.name = std::move(name);
    return request;
  }

  // A wait of zero makes a held lock fail at once instead of stalling the test.
  RecipeSaveResult Save(const RecipeRequest& request, bool replace = false) {
    return SaveRecipe(foods_, request, replace, milliseconds(0));
  }

  fs::path folder_, foods_, recipes_;
};

// A line's place gives its code: the pie is 1000 and the tea 1001, so the next food added becomes
// 1002. The tea's line stops after two values, which the file allows.
const std::string kTwoFoods = "\"Apple pie (1 slice)\",155,405,3,60,18\n\"Tea (1 cup)\",240,2\n";

// The name is trimmed before it is stored. Two servings halve 367, 182, 1, 5, 10 into 184, 91, 1,
// 3, 5, with the halves rounded up.
TEST_F(RecipeSaveTest, AddsAFoodAndItsRecipe) {
  Write(foods_, kTwoFoods);
  RecipeRequest request = Meal("  Butter beer ", 2);
  request.portion = "1 mug";
  const RecipeSaveResult result = Save(request);
  ASSERT_EQ(result.status, RecipeSaved::Added) << result.message;
  EXPECT_EQ(result.recipe.code, 1002);
  EXPECT_EQ(result.recipe.name, "Butter beer");
  EXPECT_EQ(result.values, NutrientValues(184, 91, 1, 3, 5));
  EXPECT_EQ(Read(foods_), kTwoFoods + "\"Butter beer (1 mug)\",184,91,1,3,5\n");

  // Reads both files afresh, so the checks rest on what was written and not on the result in
  // memory.
  PersonalFoodFile file(foods_);
  EXPECT_EQ(file.FoodText(1002), "1002;Butter beer (1 mug)");
  const RecipeFileRead read = ReadRecipeFile(recipes_);
  ASSERT_TRUE(read.Whole());
  ASSERT_EQ(read.book.Recipes().size(), 1u);
  EXPECT_EQ(read.book.Recipes()[0], result.recipe);
  EXPECT_EQ(read.book.Recipes()[0].ingredients, request.ingredients);
  EXPECT_NE(Read(recipes_).find("food 161 2.5 Butter, pat (1 pat)\n"), std::string::npos);
}

TEST_F(RecipeSaveTest, ASecondSaveOfTheNameAsksThenRewritesTheLineInPlace) {
  Write(foods_, kTwoFoods);
  ASSERT_EQ(Save(Meal("Butter beer")).status, RecipeSaved::Added);
  // The day file refers to the food by its code 1002, which is why a replacement has to keep that
  // code.
  fs::path day = folder_ / "day.kv2";
  Meals ate;
  ate[4].Append({1002, 2.0f});
  ASSERT_EQ(SaveDayFile(day, ate), FileError::None);
  // A line after the recipe's own shows whether the replacement stays in place: if it were removed
  // and appended, this food's code would shift from 1003 to 1002.
  Write(foods_, Read(foods_) + "\"Later food (1 oz)\",28,100\n");
  const std::string foodsBefore = Read(foods_);
  const std::string recipesBefore = Read(recipes_);

  // The same name in another case counts as the same recipe. Without leave to replace, the save
  // reports the existing code and touches neither file.
  const RecipeSaveResult asked = Save(Meal("BUTTER BEER", 2));
  EXPECT_EQ(asked.status, RecipeSaved::Exists);
  EXPECT_EQ(asked.recipe.code, 1002);
  EXPECT_EQ(Read(foods_), foodsBefore);
  EXPECT_EQ(Read(recipes_), recipesBefore);

  const RecipeSaveResult replaced = Save(Meal("BUTTER BEER", 2), true);
  ASSERT_EQ(replaced.status, RecipeSaved::Replaced) << replaced.message;
  EXPECT_EQ(replaced.recipe.code, 1002);
  EXPECT_EQ(Read(foods_), kTwoFoods + "\"BUTTER BEER (1 serving)\",184,91,1,3,5\n" +
                              "\"Later food (1 oz)\",28,100\n");
  const RecipeFileRead read = ReadRecipeFile(recipes_);
  ASSERT_EQ(read.book.Recipes().size(), 1u);
  EXPECT_EQ(read.book.Recipes()[0].servings, 2);

  // The day that ate it counts the new values.
  PersonalFoodFile file(foods_);
  const FoodBook foods(&file);
  // Two servings of the replaced food: 2 × (184, 91, 1, 3, 5).
  EXPECT_EQ(DayFileTotals(foods, day), NutrientValues(368, 182, 2, 6, 10));
}

TEST_F(RecipeSaveTest, RefusesAndWritesNothing) {
  // Gives Butter beer the code 1001, which is the tea's line in kTwoFoods and no line at all in a
  // food file with one line. The cases below use both mismatches.
  const std::string myRecipes =
      "recipe Butter beer\ncode 1001\nportion 1 serving\nservings 1\nfood 34 1\n";
  // An empty recipes text stands for no recipe file. A clash with a food that is no recipe is
  // Refused and not Exists, since replacing could not settle it. In the stale code case the next
  // free line would be 1001, which an old recipe still claims. "Thin" fails because 367 g over 999
  // servings rounds to 0 g.
  const struct {
    std::string label;
    std::string foods;
    std::string recipes;
    RecipeRequest request;
    bool replace;
    RecipeSaved status;
    std::string message;
  } cases[] = {
      {"name of another food", kTwoFoods, "", Meal("TEA", 1, "1 CUP"), false, RecipeSaved::Refused,
       "has a food named 'Tea (1 cup)' already (code 1001)"},
      {"taken name", kTwoFoods + "\"butter beer (1 serving)\",1\n", "", Meal("Butter beer"), false,
       RecipeSaved::Refused,
       "userfood.txt has a food named 'butter beer (1 serving)' already (code 1002); give the "
       "recipe another name or portion"},
      {"line renamed by hand", kTwoFoods, myRecipes, Meal("Butter beer"), true,
       RecipeSaved::Refused, "the code 1001 of the recipe 'Butter beer' names 'Tea (1 cup)'"},
      {"line gone", "\"Apple pie (1 slice)\",1\n", myRecipes, Meal("butter beer"), true,
       RecipeSaved::Refused, "has no line for the code 1001 of the recipe 'Butter beer' any more"},
      {"stale code in the way", "\"Apple pie (1 slice)\",1\n", myRecipes, Meal("Other"), false,
       RecipeSaved::Refused, "has the code 1001, which no line of"},
      {"recipe file with problems", kTwoFoods, "recipe X\nnonsense\n", Meal("New"), false,
       RecipeSaved::FileFailed, "userfood-recipes.txt:1: the recipe 'X' has no code line"},
      {"too many servings for the weight", kTwoFoods, "", Meal("Thin", 999), false,
       RecipeSaved::Refused, "a serving would weigh 0 g"},
      {"name too long", kTwoFoods, "", Meal(std::string(100, 'n')), false, RecipeSaved::Refused,
       "shorten the name or the portion by"},
      {"quote in the name", kTwoFoods, "", Meal("12\" sub"), false, RecipeSaved::Refused,
       "double quote"},
      {"empty meal", kTwoFoods, "", Empty("Nothing"), false, RecipeSaved::Refused,
       "the meal has no entries to save"},
  };
  for (const auto& c : cases) {
    Write(foods_, c.foods);
    // Clears away the recipe file of the case before, which would otherwise decide this one.
    if (c.recipes.empty())
      fs::remove(recipes_);
    else
      Write(recipes_, c.recipes);
    RecipeRequest request = c.request;
    const RecipeSaveResult result = Save(request, c.replace);
    EXPECT_EQ(result.status, c.status) << c.label << ": " << result.message;
    EXPECT_NE(result.message.find(c.message), std::string::npos)
        << c.label << ": " << result.message;
    // Both files must be unchanged byte for byte, and a refusal must not leave a new recipe file
    // behind.
    EXPECT_EQ(Read(foods_), c.foods) << c.label;
    EXPECT_EQ(fs::exists(recipes_), !c.recipes.empty()) << c.label;
    if (!c.recipes.empty()) {
      EXPECT_EQ(Read(recipes_), c.recipes) << c.label;
    }
  }
}

TEST_F(RecipeSaveTest, AFailedRecipeSaveTakesTheFoodBack) {
  Write(foods_, kTwoFoods);
  // The file has to exist for its mode to block the save; being empty, it still reads as a recipe
  // file without problems.
  Write(recipes_, "");
  // A file without any write bit is not replaced.
  fs::permissions(recipes_, fs::perms::owner_read);
  const RecipeSaveResult result = Save(Meal("Butter beer"));
  EXPECT_EQ(result.status, RecipeSaved::FileFailed);
  EXPECT_EQ(result.error, FileError::AccessDenied);
  EXPECT_EQ(Read(foods_), kTwoFoods);

  // A food file made by the save goes again.
  fs::remove(foods_);
  EXPECT_EQ(Save(Meal("Butter beer")).status, RecipeSaved::FileFailed);
  EXPECT_FALSE(fs::exists(foods_));
}

TEST_F(RecipeSaveTest, WaitsForNoOneWhileTheFileIsLocked) {
  Write(foods_, kTwoFoods);
  FileLock other;
  // The lock is taken on the recipe file's path, not the food file's, and is held until other goes
  // out of scope. The save must notice it before leaving any change in the food file.
  ASSERT_EQ(other.Acquire(recipes_, milliseconds(0)), FileError::None);
  const RecipeSaveResult result = Save(Meal("Butter beer"));
  EXPECT_EQ(result.status, RecipeSaved::FileFailed);
  EXPECT_EQ(result.error, FileError::AccessDenied);
  EXPECT_EQ(Read(foods_), kTwoFoods);
}

TEST(Recipes, PutsTheIngredientsIntoAMealAndTellsAStaleCode) {
  Meals meals;
  // An entry already in the meal, to show that the recipe's foods are added after it in their
  // order, with one change for each.
  meals[1].Append({37, 1.0f});
  DayModel day(BuiltInFoods(), meals);
  const Recipe recipe = Chili();
  const auto changes = PutRecipeIntoMeal(day, 1, recipe);
  ASSERT_TRUE(changes);
  EXPECT_EQ(changes->size(), 3u);
  EXPECT_EQ(std::vector<CFood>(day.Entries(1).begin() + 1, day.Entries(1).end()),
            recipe.ingredients);
  EXPECT_EQ(RecipeFoodProblem(recipe, BuiltInFoods(), "userfood.txt", TextFor::Record),
            "no line of userfood.txt has the code 1003 any more");
  // kvtool's records keep the English; the recipes dialog says it in the user's language.
  UseCatalogues(KV_LOCALE_DIR, {"de"});
  EXPECT_EQ(RecipeFoodProblem(recipe, BuiltInFoods(), "userfood.txt", TextFor::Record),
            "no line of userfood.txt has the code 1003 any more");
  EXPECT_EQ(RecipeFoodProblem(recipe, BuiltInFoods(), "userfood.txt", TextFor::User),
            "keine Zeile von userfood.txt hat mehr den Code 1003");
  UseCatalogues({}, {});
  // The suffix goes before the extension and the folder is kept, so the two files lie side by
  // side.
  EXPECT_EQ(RecipeFilePath("some/where/foods.txt"), fs::path("some/where/foods-recipes.txt"));
  EXPECT_EQ(RecipeFilePath("userfood.txt"), fs::path("userfood-recipes.txt"));
}

}  // namespace
}  // namespace kelvora
