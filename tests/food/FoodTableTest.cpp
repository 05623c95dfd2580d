// Checks the compiled built-in food table against the rules its data must meet.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/StringTable.h"
#include "food/FoodTable.h"
#include "ids/StringIds.h"

namespace kelvora {
namespace {

// Reads the texts through LoadString and the numbers through FoodTable(), both by food code, and
// compares them with expectations written out here. Small helpers cut a text such as "34;Beer,
// light (12 fl oz)" into its display part and its portion, and turn a row into an array so that
// nutrients can be looped over. Some tests walk all codes from 0 to kBuiltInFoodCount - 1 for
// rules on shape, order and range, while others pin single rows. The tests share no changing state
// and can run in any order.
std::string Lower(std::string_view text) {
  std::string out(text);
  // tolower is undefined for negative values other than EOF, hence the step through unsigned char.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The texts have consecutive string ids, so the food code is the offset from the first one.
std::string_view FullText(int code) { return LoadString(ids::kStrFoodTexts + code); }

// The part after the first ";": name and portion.
std::string_view DisplayText(int code) {
  std::string_view text = FullText(code);
  // In "34;Beer, light (12 fl oz)" the semicolon is at 2 and the part starts at 3. Without a
  // semicolon, npos + 1 wraps to 0 and the whole text comes back.
  return text.substr(std::min(text.find(';') + 1, text.size()));
}

// Takes what follows the last "(" and drops the final character without looking at it. "Beer,
// light (12 fl oz)" has 22 characters and its "(" at 12, so 22 - 12 - 2 = 8 characters remain: "12
// fl oz". The size check keeps that subtraction from wrapping when "(" is the last character.
std::string_view Portion(std::string_view display) {
  std::size_t open = display.rfind('(');
  return open == std::string_view::npos || display.size() < open + 2
             ? std::string_view{}
             : display.substr(open + 1, display.size() - open - 2);
}

// The order here is what the tests index by: calories are element 1, and the expected rows and
// maxima are written in the same order.
std::array<int, kNutrientCount> Values(int code) {
  const FoodRow& r = FoodTable()[code];
  return {r.weight, r.calories, r.protein, r.carbohydrate, r.fat};
}

TEST(FoodTable, GroupsHaveTheirNamesFirstCodesAndCounts) {
  struct Group {
    std::string_view name;
    int first, count;
  };
  // Each first code is the previous one plus its count, for example 34 + 29 = 63 for CHEESE.
  const Group groups[kFoodGroupCount] = {{"BREAKFAST CEREALS", 0, 34},
                                         {"BEVERAGES", 34, 29},
                                         {"CHEESE", 63, 26},
                                         {"MILK", 89, 14},
                                         {"OTHER DAIRY PRODUCTS", 103, 51},
                                         {"EGGS", 154, 7},
                                         {"FATS", 161, 19},
                                         {"OILS", 180, 14},
                                         {"SALAD DRESSINGS", 194, 13},
                                         {"FISH AND SHELLFISH", 207, 24},
                                         {"FRUITS AND FRUIT JUICES", 231, 113},
                                         {"BREADS", 344, 41},
                                         {"CAKES", 385, 31},
                                         {"PIES", 416, 20},
                                         {"OTHER GRAIN PRODUCTS", 436, 88},
                                         {"LEGUMES, NUTS AND SEEDS", 524, 50},
                                         {"BEEF", 574, 16},
                                         {"LAMB", 590, 8},
                                         {"PORK", 598, 19},
                                         {"VEAL", 617, 2},
                                         {"SAUSAGES", 619, 9},
                                         {"MIXED DISHES", 628, 16},
                                         {"FAST FOODS", 644, 11},
                                         {"POULTRY AND POULTRY PRODUCTS", 655, 21},
                                         {"SOUPS", 676, 22},
                                         {"SAUCES AND GRAVIES", 698, 11},
                                         {"SUGARS AND SWEETS", 709, 40},
                                         {"VEGETABLES", 749, 131},
                                         {"MISCELLANEOUS ITEMS", 880, 28}};
  // Holds the code just past the groups seen so far. It is compared with the table's own first
  // codes, so a gap or overlap shows even apart from the expected list.
  int next = 0;
  for (int g = 0; g < kFoodGroupCount; ++g) {
    EXPECT_EQ(GroupName(g), groups[g].name) << g;
    EXPECT_EQ(FoodGroupIndex()[g].firstCode, groups[g].first) << groups[g].name;
    EXPECT_EQ(FoodGroupIndex()[g].count, groups[g].count) << groups[g].name;
    EXPECT_EQ(FoodGroupIndex()[g].firstCode, next) << "gap or overlap before " << groups[g].name;
    next = FoodGroupIndex()[g].firstCode + FoodGroupIndex()[g].count;
  }
  // The last group ends at 880 + 28 = 908, so no food is left outside the groups.
  EXPECT_EQ(next, kBuiltInFoodCount);
}

TEST(FoodTable, EveryTextIsCodeSemicolonNameAndOnePortion) {
  std::size_t longestText = 0, longestDisplay = 0;
  for (int code = 0; code < kBuiltInFoodCount; ++code) {
    std::string_view text = FullText(code);
    std::string_view display = DisplayText(code);
    SCOPED_TRACE(std::string(text));
    // The semicolon belongs to the prefix: without it, code 3 would accept a text that starts with
    // "34;".
    ASSERT_TRUE(text.starts_with(std::to_string(code) + ";"));
    // A single "(" and a ")" at the very end are what let Portion cut the text without further
    // checks.
    EXPECT_EQ(std::count(text.begin(), text.end(), '('), 1);
    EXPECT_EQ(std::count(text.begin(), text.end(), ')'), 1);
    EXPECT_TRUE(text.ends_with(")"));
    EXPECT_NE(display.find(" ("), std::string_view::npos);
    EXPECT_FALSE(Portion(display).empty());
    EXPECT_NE(display.front(), ' ');
    EXPECT_EQ(display.find(';'), std::string_view::npos);
    // Plain printable ASCII also means that Lower, which works byte by byte, folds every letter
    // there is.
    EXPECT_TRUE(std::all_of(text.begin(), text.end(),
                            [](char c) { return c >= ' ' && c <= '~' && c != '"' && c != '\\'; }));
    longestText = std::max(longestText, text.size());
    longestDisplay = std::max(longestDisplay, display.size());
  }
  // Exact lengths, so a longest text that grows or shrinks is noticed. The two differ by 4, the
  // size of a three-digit code and its semicolon.
  EXPECT_EQ(longestText, 107u);
  EXPECT_EQ(longestDisplay, 103u);
}

TEST(FoodTable, FoodsOfAGroupAreInAlphabeticalOrderIgnoringCase) {
  for (int g = 0; g < kFoodGroupCount; ++g) {
    const FoodGroup group = FoodGroupIndex()[g];
    // Starts at the second food, so the first food of a group is never compared with the last of
    // the group before. The comparison is strict and by bytes: a blank sorts before a comma, and
    // both before letters.
    for (int code = group.firstCode + 1; code < group.firstCode + group.count; ++code)
      EXPECT_LT(Lower(DisplayText(code - 1)), Lower(DisplayText(code)))
          << GroupName(g) << ": codes " << code - 1 << " and " << code;
  }
}

TEST(FoodTable, NoTwoFoodsShareAText) {
  std::map<std::string, int> seen;
  for (int code = 0; code < kBuiltInFoodCount; ++code) {
    // emplace leaves an existing entry alone, so on a duplicate the iterator gives the code that
    // had the text first. The order test rules out repeats inside a group; this one also finds
    // them across groups.
    auto [it, fresh] = seen.emplace(Lower(DisplayText(code)), code);
    EXPECT_TRUE(fresh) << "codes " << it->second << " and " << code << ": " << DisplayText(code);
  }
}

TEST(FoodTable, CommonPortionsLeadTheCount) {
  std::map<std::string, int> counts;
  for (int code = 0; code < kBuiltInFoodCount; ++code)
    ++counts[std::string(Portion(DisplayText(code)))];
  // The count comes first in the pair, so sorting ranks by count and uses the portion's spelling
  // only between equal counts.
  std::vector<std::pair<int, std::string>> ranked;
  for (const auto& [portion, n] : counts) ranked.emplace_back(n, portion);
  // Sorting through reverse iterators puts the largest count at the front.
  std::sort(ranked.rbegin(), ranked.rend());
  // The sixth entry is read below, so there must be at least six portions.
  ASSERT_GT(ranked.size(), 5u);
  // A set, because the ranking among the five leaders doesn't matter.
  const std::set<std::string> top = {ranked[0].second, ranked[1].second, ranked[2].second,
                                     ranked[3].second, ranked[4].second};
  EXPECT_EQ(top, (std::set<std::string>{"1 cup", "1 oz", "1 tbsp", "3 oz", "1 slice"}));
  // With equal counts in fifth and sixth place, spelling alone would decide which portion made the
  // top five.
  EXPECT_GT(ranked[4].first, ranked[5].first) << "tie with " << ranked[5].second;
}

TEST(FoodTable, ValuesStayInRangeAndReachEachMaximum) {
  constexpr std::array<int, kNutrientCount> kMaxima = {1542, 6175, 74, 783, 328};
  std::array<int, kNutrientCount> largest{};
  for (int code = 0; code < kBuiltInFoodCount; ++code) {
    const auto values = Values(code);
    for (int n = 0; n < kNutrientCount; ++n) {
      EXPECT_GE(values[n], 0) << code << " " << NutrientName(n);
      EXPECT_LE(values[n], kMaxima[n]) << code << " " << NutrientName(n);
      largest[n] = std::max(largest[n], values[n]);
    }
  }
  // The upper bound alone would also pass if all values were too low; equality shows that some
  // food reaches each maximum.
  EXPECT_EQ(largest, kMaxima);
}

TEST(FoodTable, TenFoodsHaveNoCaloriesAndOnlyParsleyHasNothing) {
  int zeroCalories = 0;
  std::vector<int> allZero;
  for (int code = 0; code < kBuiltInFoodCount; ++code) {
    const auto values = Values(code);
    if (values[1] == 0) ++zeroCalories;
    // Stricter than having no calories: brewed coffee (code 37) weighs 180, so it counts among the
    // ten but isn't listed here.
    if (std::all_of(values.begin(), values.end(), [](int v) { return v == 0; }))
      allZero.push_back(code);
  }
  EXPECT_EQ(zeroCalories, 10);
  EXPECT_EQ(allZero, std::vector<int>{824});
}

TEST(FoodTable, FixedRowsAreExact) {
  struct Row {
    int code;
    std::string_view text;
    std::array<int, kNutrientCount> values;
  };
  // Text and numbers are checked for the same code, so a shift of one table against the other
  // shows. Several of these rows open a group, such as 34, 161 and 180, and 907 is the last food
  // of all.
  const Row rows[] = {{34, "34;Beer, light (12 fl oz)", {355, 95, 1, 5, 0}},
                      {37, "37;Coffee, brewed (6 fl oz)", {180, 0, 0, 0, 0}},
                      {161, "161;Butter, pat (1 pat)", {5, 35, 0, 0, 4}},
                      {180, "180;Corn oil - cup (1 cup)", {218, 1925, 0, 0, 218}},
                      {231, "231;Apple juice, bottled or canned (1 cup)", {248, 115, 0, 29, 0}},
                      {436, "436;Bagels, enriched (1 bagel)", {68, 200, 7, 38, 2}},
                      {824, "824;Parsley, freeze dried (1 tbsp)", {0, 0, 0, 0, 0}},
                      {907, "907;Yeast, brewer's, dry (1 tbsp)", {8, 25, 3, 3, 0}}};
  for (const Row& row : rows) {
    EXPECT_EQ(FullText(row.code), row.text);
    EXPECT_EQ(Values(row.code), row.values) << row.text;
  }
}

TEST(FoodTable, NamedTextsStandAtTheirCodes) {
  struct Case {
    int code;
    std::string_view display;
  };
  const Case cases[] = {{5, "Cheerios breakfast cereal - 1.25 cup (1 oz)"},
                        {6, "Corn - hominy - grits, instant, plain (1 cup)"},
                        {12, "Froot Loops breakfast cereal, 1 cup (1 oz)"},
                        {147, "Sherbet - gal (.5 gallon)"},
                        {617, "Veal, medium fat, bone removed, cutlet, braised or broiled (3 oz)"},
                        {618, "Veal, medium fat, bone removed, rib, roasted (3 oz)"}};
  for (const Case& c : cases) EXPECT_EQ(DisplayText(c.code), c.display) << c.code;
}

TEST(FoodTable, OnlyTheTwoCheeriosCerealsNameCheerios) {
  const FoodGroup cereals = FoodGroupIndex()[0];
  std::vector<int> named;
  // Stays -1 if the exact text isn't found, which fails the check against the first cereal code,
  // 0.
  int honeyNut = -1;
  for (int code = 0; code < kBuiltInFoodCount; ++code) {
    if (Lower(DisplayText(code)).find("cheerios") != std::string::npos) named.push_back(code);
    if (DisplayText(code) == "Honey Nut Cheerios breakfast cereal, 3/4 cup (1 oz)") honeyNut = code;
  }
  ASSERT_GE(honeyNut, cereals.firstCode);
  EXPECT_LT(honeyNut, cereals.firstCode + cereals.count);
  // Codes are collected in increasing order, so this also requires the honey nut cereal to come
  // after code 5.
  EXPECT_EQ(named, (std::vector<int>{5, honeyNut}));
}

}  // namespace
}  // namespace kelvora
