/*
 * Checks the built-in texts by string id, the same vocabulary through its zero-based lookups, and
 * the filling of "%1" in a message. The lookups depend on runs of ids staying in order, so a
 * shifted table shows up here.
 */
#include <gtest/gtest.h>

#include "base/StringTable.h"
#include "food/FoodTable.h"

namespace kelvora {
namespace {

TEST(StringTable, TextsByNumber) {
  struct Case {
    int id;
    std::string_view text;
  };
  // A food text starts with its id less 1000, so 1034 begins with "34;". Ids outside the table,
  // zero and negative ones included, give an empty text.
  const Case cases[] = {{900, "BREAKFAST"},
                        {905, "SNACK - Evening"},
                        {906, "BREAKFAST CEREALS"},
                        {925, "VEAL"},
                        {934, "MISCELLANEOUS ITEMS"},
                        {960, "Information"},
                        {964, "Unit"},
                        {973, "Carbohydrate"},
                        {978, "Carbo."},
                        {981, "calories"},
                        {986, "Kcals"},
                        {1034, "34;Beer, light (12 fl oz)"},
                        {1907, "907;Yeast, brewer's, dry (1 tbsp)"},
                        {57344, "Kelvora Vantreel"},
                        {1908, ""},
                        {0, ""},
                        {-1, ""},
                        {99999, ""}};
  for (const Case& c : cases) EXPECT_EQ(LoadString(c.id), c.text) << c.id;
}

TEST(StringTable, VocabularyByIndex) {
  EXPECT_EQ(MealName(2), "LUNCH");
  // Same text as id 925 above: the groups start at 906, and 906 + 19 = 925.
  EXPECT_EQ(GroupName(19), "VEAL");
  EXPECT_EQ(NutrientName(4), "Fat");
  EXPECT_EQ(NutrientShortName(0), "Wt.");
  EXPECT_EQ(NutrientUnit(1), "calories");
  EXPECT_EQ(NutrientShortUnit(3), "gms");
}

TEST(StringTable, FormatTextReplacesEveryPlaceholder) {
  EXPECT_EQ(FormatText("Save Changes to %1?", "/tmp/a.kv2"), "Save Changes to /tmp/a.kv2?");
  EXPECT_EQ(FormatText("%1 and %1", "x"), "x and x");
  // A percent sign with no 1 after it is ordinary text.
  EXPECT_EQ(FormatText("100%", "x"), "100%");
  EXPECT_EQ(FormatText("%2 stays", "x"), "%2 stays");
  // A path that itself holds "%1" is not expanded again.
  EXPECT_EQ(FormatText("at %1.", "%1"), "at %1.");
}

}  // namespace
}  // namespace kelvora
