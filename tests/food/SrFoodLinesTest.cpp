/*
 * Turns foods built in memory into personal food lines and checks the lines the way the program
 * reads them. SrFoodLines gets the foods and the numbers of the built-in ones, scales the values
 * per hundred grams to the first measure's weight, and fits description and portion into what the
 * line limit leaves. A name already taken is not given again, so the order of the foods matters in
 * the tests of names. The last test takes finished lines and joins them to the contents of an
 * existing file.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/UnicodeText.h"
#include "food/PersonalFoodFile.h"
#include "food/SrFoodLines.h"

namespace kelvora {
namespace {

// The values are for 100 g. The defaults give 100,100,10,20,5 for a portion of 100 g and
// 50,50,5,10,3 for one of 50 g, where 2.5 g of fat round up.
SrFood Food(std::uint32_t ndb, std::string description, std::optional<SrMeasure> measure,
            SrNumber calories = {100, 0}, SrNumber protein = {10, 0},
            SrNumber carbohydrate = {20, 0}, SrNumber fat = {5, 0}) {
  SrFood food;
  food.ndb = ndb;
  food.description = std::move(description);
  food.calories = calories;
  food.protein = protein;
  food.carbohydrate = carbohydrate;
  food.fat = fat;
  food.firstMeasure = std::move(measure);
  return food;
}

// An SrNumber is its units divided by ten to the power of its decimals: {2445, 1} is 244.5. The
// grams are the weight of the whole amount, so half a cup with 50 gives a line of weight 50, not
// 25.
SrMeasure Measure(SrNumber amount, std::string description, SrNumber grams) {
  return SrMeasure{amount, std::move(description), grams};
}

std::vector<std::string> LinesOf(const std::vector<SrFood>& foods,
                                 const std::vector<std::uint32_t>& builtIn = {}) {
  return SrFoodLines(foods, builtIn);
}

// Gives an empty string for any count but one, so that a food left out or written twice fails the
// caller's comparison.
std::string OneLine(const SrFood& food) {
  const std::vector<std::string> lines = LinesOf({food});
  return lines.size() == 1 ? lines[0] : "";
}

// The line as the program reads it back: whole, within the line limit.
void ExpectReadsWhole(const std::string& line) {
  EXPECT_LE(line.size() + 1, kPersonalLineLimit) << line;
  // The first quote after the opening one has to be the one before the values; a quote inside the
  // name would come earlier and end the name too soon.
  EXPECT_EQ(line.find('"', 1), line.find("\","));
  EXPECT_EQ(line.find('\n'), std::string::npos);
}

TEST(SrPortionValue, RoundsHalfUpAndRefusesWhatALineCannotHold) {
  struct Case {
    SrNumber perHundredGrams, grams;
    std::optional<std::int32_t> value;
  };
  // The value is the product of the two numbers divided by 100. The last pair's product is about
  // 10 to the power of 30, more than a 64-bit integer holds, so it has to be refused and must not
  // wrap round to a number that looks valid.
  const Case cases[] = {
      {{25, 0}, {50, 0}, 13},     // 12.5
      {{101, 2}, {500, 1}, 1},    // 1.01 x 50 / 100 = 0.505
      {{99, 2}, {50, 0}, 0},      // 0.495
      {{876, 0}, {128, 1}, 112},  // 112.128
      {{100, 0}, {5, 1}, 1},      // the weight of half a gram
      {{0, 0}, {1000, 0}, 0},
      {{884, 0}, {3706, 0}, 32761},         // within the limit
      {{884, 0}, {3707, 0}, std::nullopt},  // 32769.88
      {{999999999999999, 0}, {999999999999999, 0}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.perHundredGrams.units) + "e-" +
                 std::to_string(c.perHundredGrams.decimals) + " x " +
                 std::to_string(c.grams.units) + "e-" + std::to_string(c.grams.decimals));
    EXPECT_EQ(SrPortionValue(c.perHundredGrams, c.grams), c.value);
  }
}

TEST(SrFoodLines, PortionIsTheFirstMeasureUnlessItIsTooLightOrTooLarge) {
  struct Case {
    const char* what;
    std::optional<SrMeasure> measure;
    SrNumber calories;
    std::string line;
  };
  // The values come from the unrounded weight: 244.5 g with 10 g of protein per 100 g give 24.45,
  // so 24, where the rounded 245 would give 24.5 and so 25. The drum's 10000 g fit a line but its
  // 90000 calories do not, and then the whole portion falls back to 100 g.
  const Case cases[] = {
      {"a measure",
       Measure({1, 0}, "cup", {2445, 1}),
       {100, 0},
       "\"Food (1 cup)\",245,245,24,49,12"},
      {"amounts as the built-in foods write them",
       Measure({5, 1}, "cup", {50, 0}),
       {100, 0},
       "\"Food (.5 cup)\",50,50,5,10,3"},
      {"amounts as the built-in foods write them",
       Measure({2500, 3}, "slices", {50, 0}),
       {100, 0},
       "\"Food (2.5 slices)\",50,50,5,10,3"},
      {"amounts as the built-in foods write them",
       Measure({20, 1}, "slices", {50, 0}),
       {100, 0},
       "\"Food (2 slices)\",50,50,5,10,3"},
      {"amounts as the built-in foods write them",
       Measure({167, 3}, "box", {50, 0}),
       {100, 0},
       "\"Food (.167 box)\",50,50,5,10,3"},
      {"no measure", std::nullopt, {100, 0}, "\"Food (100 g)\",100,100,10,20,5"},
      {"half a gram", Measure({1, 0}, "leaf", {5, 1}), {100, 0}, "\"Food (1 leaf)\",1,1,0,0,0"},
      {"under half a gram, which would read back as 100 g",
       Measure({1, 0}, "leaf", {4, 1}),
       {100, 0},
       "\"Food (100 g)\",100,100,10,20,5"},
      {"values beyond a line's limits",
       Measure({1, 0}, "drum", {10000, 0}),
       {900, 0},
       "\"Food (100 g)\",100,900,10,20,5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(OneLine(Food(1, "Food", c.measure, c.calories)), c.line);
  }
}

TEST(SrFoodLines, BuiltInFoodsAreLeftOutAndTheRestKeepTheirOrder) {
  const std::vector<SrFood> foods = {Food(1001, "Butter", std::nullopt),
                                     Food(1002, "Cheese", std::nullopt),
                                     Food(1003, "Apple", std::nullopt)};
  // No food in the list has the number 4000, which must change nothing.
  const std::vector<std::string> lines = LinesOf(foods, {1002, 4000});
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(PersonalFoodName(lines[0]), "Butter (100 g)");
  EXPECT_EQ(PersonalFoodName(lines[1]), "Apple (100 g)");
}

TEST(SrFoodLines, TextIsCleanedForALine) {
  struct Case {
    const char* what;
    std::string description, measure, name;
  };
  // The tab has to become a blank where it divides words, while the CR and the DEL at an end leave
  // nothing behind. Measures are cleaned like descriptions.
  const Case cases[] = {
      {"inch signs, which would end the name", "Beef, trimmed to 1/8\" fat", "piece (9\" dia)",
       "Beef, trimmed to 1/8'' fat (1 piece (9'' dia))"},
      {"blank runs and blanks inside parentheses", "Oil, soy (partially  hydrogenated )  ,  palm",
       "oz ( 1 serving )", "Oil, soy (partially hydrogenated), palm (1 oz (1 serving))"},
      {"control characters", "Tea,\tgreen\r", "cup\x7f", "Tea, green (1 cup)"},
      {"non-ASCII as it is", "Pâté, liver", "tbsp", "Pâté, liver (1 tbsp)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string line = OneLine(Food(1, c.description, Measure({1, 0}, c.measure, {10, 0})));
    EXPECT_EQ(PersonalFoodName(line), c.name);
    ExpectReadsWhole(line);
  }
}

// A long description is shortened from its end, so that the first words, which tell SR's
// foods apart, stay.
TEST(SrFoodLines, LongNamesAreShortenedFromTheEnd) {
  // With the values used below, the line ends in ",245,125,9,12,5", 15 characters. The limit of
  // 118 less these, the line end, two quotes and the 8 characters of " (1 cup)" leaves 92 for the
  // description.
  const SrMeasure cup = Measure({1, 0}, "cup", {245, 0});
  struct Case {
    const char* what;
    std::string description;
    std::string name;
  };
  // The milk's name has 81 characters. With the next "and" it would have 85 and still fit, so it
  // is the rule about a last "and" that drops it. In both beef names "all" would fit too, but "all
  // grades" would not, and the part goes as a whole.
  const Case cases[] = {
      // USDA 01080, with its values: its last words go, never leaving an "and" at the end.
      {"the last words of a long last part",
       "Milk, reduced fat, fluid, 2% milkfat, with added nonfat milk solids and vitamin A and "
       "vitamin D",
       "Milk, reduced fat, fluid, 2% milkfat, with added nonfat milk solids and vitamin A"},
      {"whole last parts",
       "Beef, short loin, porterhouse steak, separable lean and fat, trimmed to 1/8\" fat, all "
       "grades, cooked, grilled",
       "Beef, short loin, porterhouse steak, separable lean and fat, trimmed to 1/8'' fat"},
      {"a lone word of a part is left out with the rest of it",
       "Beef, top loin petite roast, boneless, separable lean and fat, trimmed to 1/8\" fat, all "
       "grades, cooked, roasted",
       "Beef, top loin petite roast, boneless, separable lean and fat, trimmed to 1/8'' fat"},
      {"a name of one part at a word, never inside parentheses",
       "Cheese spread made with skim milk and a long list of added things (such as cream, whey "
       "and milk protein concentrate) sold in tubs",
       "Cheese spread made with skim milk and a long list of added things"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string line =
        OneLine(Food(1, c.description, cup, {51, 0}, {348, 2}, {497, 2}, {192, 2}));
    ExpectReadsWhole(line);
    EXPECT_EQ(PersonalFoodName(line), c.name + " (1 cup)");
  }
}

// Where the start of a description begins another food's description as well, it would tell
// neither apart: the name keeps the description's last parts, which tell raw from cooked.
TEST(SrFoodLines, AShortenedNameThatBeginsAnotherFoodKeepsTheLastParts) {
  const std::string start =
      "Beef, rib, small end (ribs 10-12), separable lean and fat, trimmed to 1/8\" fat, ";
  const SrMeasure oz = Measure({3, 0}, "oz", {85, 0});
  // Beside " (3 oz)" and the values, 95 characters are left. The second description has 96 in
  // full, one too many. The first could end in "all grades" with 91, but the second begins with
  // those words as well, so each takes the common start and its own last part.
  const std::vector<std::string> lines =
      LinesOf({Food(13001, start + "all grades, cooked, broiled", oz),
               Food(13002, start + "all grades, raw", oz), Food(13003, "Beef, tongue, raw", oz)});
  ASSERT_EQ(lines.size(), 3u);
  for (const std::string& line : lines) ExpectReadsWhole(line);
  // The first food does not take the start that the second begins with too.
  EXPECT_EQ(PersonalFoodName(lines[0]),
            "Beef, rib, small end (ribs 10-12), separable lean and fat, trimmed to 1/8'' fat, "
            "broiled (3 oz)");
  EXPECT_EQ(PersonalFoodName(lines[1]),
            "Beef, rib, small end (ribs 10-12), separable lean and fat, trimmed to 1/8'' fat, raw "
            "(3 oz)");
  EXPECT_EQ(PersonalFoodName(lines[2]), "Beef, tongue, raw (3 oz)");

  // Where its other names are taken, such a start still names a food before its number does.
  const std::string kfc = "KENTUCKY FRIED CHICKEN, Fried Chicken, ";
  const SrMeasure drumstick = Measure({1, 0}, "drumstick, bone and skin removed", {41, 0});
  // The portion takes 37 characters, which leaves 66 for the description. The first food's start
  // up to "Drumstick" also begins the third, so it takes its last part instead. The second has the
  // same last part, which is now in use, and goes back to its own start although the fourth begins
  // with it too.
  const std::vector<std::string> drumsticks = LinesOf(
      {Food(21426, kfc + "ORIGINAL RECIPE, Drumstick, meat only, skin and breading removed",
            drumstick),
       Food(21431, kfc + "EXTRA CRISPY, Drumstick, meat only, skin and breading removed",
            drumstick),
       Food(21435, kfc + "ORIGINAL RECIPE, Drumstick, meat and skin with breading", drumstick),
       Food(21439, kfc + "EXTRA CRISPY, Drumstick, meat and skin with breading", drumstick)});
  ASSERT_EQ(drumsticks.size(), 4u);
  EXPECT_EQ(PersonalFoodName(drumsticks[0]),
            kfc + "skin and breading removed (1 drumstick, bone and skin removed)");
  EXPECT_EQ(PersonalFoodName(drumsticks[1]),
            kfc + "EXTRA CRISPY, Drumstick (1 drumstick, bone and skin removed)");
}

TEST(SrFoodLines, ALongMeasureGivesUpItsNotesBeforeTheNameGetsShort) {
  const std::string description =
      "Pork, fresh, loin, center rib (chops), bone-in, separable lean and fat, cooked, broiled";
  const std::string line = OneLine(Food(
      1, description,
      Measure({1, 0}, "chop without refuse (Yield from 1 cooked chop, with refuse, weighing 209g)",
              {1045, 1})));
  ExpectReadsWhole(line);
  const std::string name = PersonalFoodName(line);
  EXPECT_TRUE(name.ends_with(" (1 chop without refuse)")) << name;
  // Without this bound, a description cut down to a word or two would pass as well.
  EXPECT_GE(name.size() - std::string(" (1 chop without refuse)").size(), 40u) << name;

  // The same short name twice with a measure of a hundred words: the second takes its number,
  // and both stay within the line.
  std::string words;
  // These 500 characters are far more than a line holds, so the measure is cut while the short
  // description stays whole.
  for (int i = 0; i < 100; ++i) words += "word ";
  const std::vector<std::string> lines =
      LinesOf({Food(1, "Ham", Measure({123456789012345, 6}, words, {10, 0})),
               Food(2, "Ham", Measure({123456789012345, 6}, words, {10, 0}))});
  ASSERT_EQ(lines.size(), 2u);
  for (const std::string& ham : lines) ExpectReadsWhole(ham);
  EXPECT_TRUE(PersonalFoodName(lines[0]).starts_with("Ham (123456789.012345 word word "))
      << lines[0];
  // The number is padded to five digits and stands between description and portion; the portion
  // gives up the room for it.
  EXPECT_TRUE(PersonalFoodName(lines[1]).starts_with("Ham, NDB 00002 (")) << lines[1];
}

TEST(SrFoodLines, NamesAreUniqueInAnyCase) {
  // With its last word each description has 99 characters. Its portion leaves room for 71, or for
  // 88 without the note in parentheses, so a name that keeps the start loses the one word that
  // differs.
  const std::string longName =
      "Cereals ready-to-eat, KELLOGG, KELLOGG'S FROSTED MINI-WHEATS Touch of Fruit in the "
      "Middle ";
  const std::vector<SrFood> foods = {
      Food(1, "Apples, raw", Measure({1, 0}, "cup", {100, 0})),
      Food(2, "APPLES, RAW", Measure({1, 0}, "cup", {100, 0})),
      Food(3, "Apples, raw", Measure({1, 0}, "cup", {100, 0})),
      Food(4, "Apples, raw", Measure({1, 0}, "medium", {100, 0})),
      Food(8676, longName + "Blueberry", Measure({24, 0}, "biscuits (1 NLEA serving)", {55, 0})),
      Food(8677, longName + "Raspberry", Measure({24, 0}, "biscuits (1 NLEA serving)", {55, 0})),
  };
  const std::vector<std::string> lines = LinesOf(foods);
  ASSERT_EQ(lines.size(), foods.size());
  std::set<std::string> names;
  for (const std::string& line : lines) {
    ExpectReadsWhole(line);
    // The second member of insert's result is false for a name already in the set. Folding first
    // makes "APPLES, RAW" clash with "Apples, raw".
    EXPECT_TRUE(names.insert(FoldedText(PersonalFoodName(line))).second) << line;
  }
  EXPECT_EQ(PersonalFoodName(lines[0]), "Apples, raw (1 cup)");
  // Where every shortening is taken, the food's number tells it apart.
  EXPECT_NE(PersonalFoodName(lines[1]).find("NDB 00002"), std::string::npos) << lines[1];
  // The portion is part of the name, so the same description with another measure needs no number.
  EXPECT_EQ(PersonalFoodName(lines[3]), "Apples, raw (1 medium)");
  EXPECT_NE(PersonalFoodName(lines[5]).find("NDB 08677"), std::string::npos) << lines[5];
}

TEST(AppendFoodLines, KeepsTheFileAndAddsTheFoodsItDoesNotName) {
  const std::string pie = "\"Apple pie (1 slice)\",155,405,3,60,18";
  const std::string tea = "\"Tea (1 cup)\",240,2,0,0,0";
  const std::string full(kPersonalLineLimit, 'x');  // reads as one line without its end
  struct Case {
    const char* what;
    std::string existing;
    std::vector<std::string> existingLines;
    std::string bytes;
    std::size_t added;
  };
  // Names are compared in any case: "TEA (1 CUP)" keeps its place and its own values, and the pie
  // alone is added. A line end is put after the old last line just where a new line follows it, so
  // the last case, which adds nothing, gives back the same bytes without one.
  const Case cases[] = {
      {"no file", "", {}, pie + "\n" + tea + "\n", 2},
      {"a line end at the end", pie + "\r\n", {pie}, pie + "\r\n" + tea + "\n", 1},
      {"the last line gets its end",
       "\"TEA (1 CUP)\",1,1,1,1,1",
       {"\"TEA (1 CUP)\",1,1,1,1,1"},
       "\"TEA (1 CUP)\",1,1,1,1,1\n" + pie + "\n",
       1},
      {"a full line keeps reading as one", full, {full}, full + pie + "\n" + tea + "\n", 2},
      {"every food is there", tea + "\n" + pie, {tea, pie}, tea + "\n" + pie, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts at a count that no case expects, so the case that adds nothing shows that it is set
    // to 0.
    std::size_t added = 99;
    EXPECT_EQ(AppendFoodLines(c.existing, c.existingLines, std::vector{pie, tea}, added), c.bytes);
    EXPECT_EQ(added, c.added);
  }
}

}  // namespace
}  // namespace kelvora
