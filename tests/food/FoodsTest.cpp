/*
 * Checks how a food code leads to a text and five nutrient values, and how such a text splits back
 * into code and name. Lookups cover built-in foods, codes below 1000 that have no food, and
 * personal codes from 1000 up, which number the lines of a personal file. The fixture writes such
 * a file, opens it and hands it to a FoodBook, so a personal lookup goes through the book to the
 * reader. Without a file, the same codes must come back as deleted.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "food/Foods.h"
#include "food/PersonalFoodFile.h"

namespace kelvora {
namespace {

namespace fs = std::filesystem;

TEST(Foods, BuiltInTextsAndValues) {
  struct Case {
    FoodCode code;
    std::string_view text;
    NutrientValues values;
  };
  // Parsley has a weight of 0, so five zeros are a valid food; a code without a food gives a
  // weight of 1 instead.
  const Case cases[] = {
      {34, "34;Beer, light (12 fl oz)", {355, 95, 1, 5, 0}},
      {37, "37;Coffee, brewed (6 fl oz)", {180, 0, 0, 0, 0}},
      {161, "161;Butter, pat (1 pat)", {5, 35, 0, 0, 4}},
      {180, "180;Corn oil - cup (1 cup)", {218, 1925, 0, 0, 218}},
      {231, "231;Apple juice, bottled or canned (1 cup)", {248, 115, 0, 29, 0}},
      {436, "436;Bagels, enriched (1 bagel)", {68, 200, 7, 38, 2}},
      {824, "824;Parsley, freeze dried (1 tbsp)", {0, 0, 0, 0, 0}},
      {907, "907;Yeast, brewer's, dry (1 tbsp)", {8, 25, 3, 3, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BuiltInFoods().Text(c.code), c.text);
    EXPECT_EQ(BuiltInFoods().Values(c.code), c.values) << c.code;
  }
}

TEST(Foods, CodesWithoutAFoodWithoutPersonalFile) {
  const FoodBook foods;  // no personal file
  for (FoodCode code : {FoodCode{908}, FoodCode{950}, FoodCode{999}}) {
    const std::string text = foods.Text(code);
    EXPECT_EQ(text, std::to_string(code) + ";Unknown food");
    EXPECT_EQ(FoodTextCode(text), code);
    EXPECT_EQ(foods.Values(code), DeletedFoodValues()) << code;
  }
  // From 1000 up the text is one fixed sentence with its own code 9999, so the code asked for
  // cannot be read back from it, unlike the codes above.
  for (FoodCode code : {FoodCode{1000}, FoodCode{40000}, FoodCode{65535}}) {
    EXPECT_EQ(foods.Text(code), kDeletedFoodText) << code;
    EXPECT_EQ(foods.Values(code), NutrientValues(1, 0, 0, 0, 0)) << code;
  }
}

// Lookups through a personal food file.
class FoodsWithPersonalFile : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ =
        fs::temp_directory_path() / ("kv_foods_" + std::to_string(std::random_device{}()) + ".txt");
    // Binary mode keeps the mixed CRLF and LF ends as written. The temporary stream closes at the
    // end of this statement, so the lines are in the file before the reader counts them.
    std::ofstream(path_, std::ios::binary)
        << "\"Apple pie (1 slice)\",155,405,3,60,18\r\n\"Tea\"\n\"Jam (1 tbsp)\",20,55,0,14,0\n";
    file_ = std::make_unique<PersonalFoodFile>(path_);
    foods_ = FoodBook(file_.get());
  }
  void TearDown() override {
    // The reader goes first, since some platforms refuse to remove a file that is still open.
    file_.reset();
    fs::remove(path_);
  }

  fs::path path_;
  std::unique_ptr<PersonalFoodFile> file_;
  FoodBook foods_;
};

TEST_F(FoodsWithPersonalFile, DispatchesByCode) {
  ASSERT_EQ(file_->lineCount(), 3);
  EXPECT_EQ(foods_.Text(1000), "1000;Apple pie (1 slice)");
  EXPECT_EQ(foods_.Values(1000), NutrientValues(155, 405, 3, 60, 18));
  EXPECT_EQ(foods_.Text(1001), "1001;Tea");
  EXPECT_EQ(foods_.Values(1001), NutrientValues(100, 0, 0, 0, 0));
  EXPECT_EQ(foods_.Text(1002), "1002;Jam (1 tbsp)");
  // Three lines take the codes 1000 to 1002, so 1003 is the first one past the count.
  for (FoodCode code : {FoodCode{1003}, FoodCode{65535}}) {
    EXPECT_EQ(foods_.Text(code), kDeletedFoodText) << code;
    EXPECT_EQ(foods_.Values(code), DeletedFoodValues()) << code;
  }
  // Built-in foods and the gap below the personal codes stay as they are.
  EXPECT_EQ(foods_.Text(34), "34;Beer, light (12 fl oz)");
  EXPECT_EQ(foods_.Text(999), "999;Unknown food");
  EXPECT_EQ(foods_.Values(999), DeletedFoodValues());
}

TEST(Foods, SplitsFoodTexts) {
  struct Case {
    std::string_view text;
    int code;
    std::string_view display;
  };
  // Only the first semicolon splits, and without one the whole text is the name. The code skips
  // leading blanks, takes a sign, stops at the first other character ("+7x" gives 7) and is held
  // to the int range.
  const Case cases[] = {
      {"34;Beer, light (12 fl oz)", 34, "Beer, light (12 fl oz)"},
      {kDeletedFoodText, 9999, "Food has been deleted from personal database!"},
      {"1002;Jam; homemade", 1002, "Jam; homemade"},
      {"65534;", 65534, ""},
      {"", 0, ""},
      {"no code", 0, "no code"},
      {";x", 0, "x"},
      {"  \t12;x", 12, "x"},
      {"-5;x", -5, "x"},
      {"+7x;y", 7, "y"},
      {"99999999999999999999;x", INT_MAX, "x"},
      {"-99999999999999999999;x", INT_MIN, "x"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FoodTextCode(c.text), c.code) << c.text;
    EXPECT_EQ(FoodDisplayText(c.text), c.display) << c.text;
  }
}

}  // namespace
}  // namespace kelvora
