/*
 * Checks how an amount is limited, how one entry's five values follow from its food and amount,
 * and how those add up to meal and day totals. The expected numbers come from small tables or from
 * a slow path that scales a food's values with Scale and sums them with Add. AwkwardAmounts feeds
 * the same hard floats both to the per-food comparison and to the day comparison. Truncation
 * happens per entry and before the sum, which is why the order of scaling and adding matters
 * throughout.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <vector>

#include "day/Meal.h"
#include "food/Foods.h"
#include "food/PersonalFoodFile.h"

namespace kelvora {
namespace {

constexpr FoodCode kButterPat = 161;  // 5, 35, 0, 0, 4
constexpr FoodCode kLightBeer = 34;
constexpr FoodCode kNoFood = 65535;  // no built-in food and no personal line

TEST(LimitAmount, AsTheAmountBoxLimitsIt) {
  struct Case {
    float in;
    float out;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // NaN and anything not above zero become 1, a positive amount under 0.1 rises to 0.1, and one
  // over 100 drops to 100. The nextafter rows pin the limits to the last bit: the float just above
  // 0.1f and the one just below 100 pass unchanged.
  const Case cases[] = {
      {nan, 1.0f},      {-inf, 1.0f},
      {-0.5f, 1.0f},    {0.0f, 1.0f},
      {-0.0f, 1.0f},    {1e-30f, 0.1f},
      {0.05f, 0.1f},    {std::nextafter(0.1f, 0.0f), 0.1f},
      {0.1f, 0.1f},     {std::nextafter(0.1f, 1.0f), std::nextafter(0.1f, 1.0f)},
      {2.5f, 2.5f},     {std::nextafter(100.0f, 0.0f), std::nextafter(100.0f, 0.0f)},
      {100.0f, 100.0f}, {100.5f, 100.0f},
      {inf, 100.0f},
  };
  for (const Case& c : cases)
    EXPECT_EQ(std::bit_cast<std::uint32_t>(LimitAmount(c.in)), std::bit_cast<std::uint32_t>(c.out))
        << c.in;
}

TEST(FoodValuesForAmount, EachValueTruncatedOnItsOwn) {
  struct Case {
    FoodCode code;
    float amount;
    NutrientValues values;
  };
  // Fractions are dropped, not rounded: 2.5 pats give 5 x 2.5 = 12.5, kept as 12, and 35 x 2.5 =
  // 87.5, kept as 87. An unknown code counts as 1 in the first value and 0 elsewhere, so 2.0 of it
  // gives 2 and 0.5 gives 0.
  const Case cases[] = {
      {kButterPat, 1.0f, {5, 35, 0, 0, 4}}, {kButterPat, 2.5f, {12, 87, 0, 0, 10}},
      {kButterPat, 0.1f, {0, 3, 0, 0, 0}},  // 35 x 0.1f is just above 3.5
      {kNoFood, 2.0f, {2, 0, 0, 0, 0}},     {kNoFood, 0.5f, {0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FoodValuesForAmount(BuiltInFoods(), c.code, c.amount), c.values)
        << c.code << " x " << c.amount;
    EXPECT_EQ(EntryValues(BuiltInFoods(), {c.code, c.amount}), c.values)
        << c.code << " x " << c.amount;
  }
}

// Amounts on both sides of every limit the quick product has: exactness, saturation, NaN.
std::vector<float> AwkwardAmounts() {
  const float inf = std::numeric_limits<float>::infinity();
  return {0.1f,
          std::nextafter(0.1f, 0.0f),
          0.3f,
          1.0f / 3,
          2.5f,
          99.99f,
          100.0f,
          std::nextafter(100.0f, 0.0f),
          7.0000005f,
          1e-45f,
          0.0f,
          -0.0f,
          -2.5f,
          -1e-3f,
          65536.0f,
          std::nextafter(65536.0f, inf),
          70000.0f,
          1e9f,
          -1e9f,
          3.4e38f,
          inf,
          -inf,
          std::numeric_limits<float>::quiet_NaN()};
}

// The definition: each entry's FoodValues scaled by Scale, summed by Add.
NutrientValues ReferenceTotal(const FoodBook& foods, const Meals& day) {
  // Scaling comes before adding, so each entry loses its own fraction; adding first and scaling
  // later would give other totals.
  NutrientValues total;
  for (const CMeal& meal : day)
    for (const CFood& entry : meal) total.Add(foods.Values(entry.code).Scale(entry.amount));
  return total;
}

TEST(FoodValuesForAmount, EqualsFoodValuesScaledForEveryBuiltInFood) {
  for (const float amount : AwkwardAmounts())
    for (int code = 0; code < kBuiltInFoodCount; ++code) {
      NutrientValues expected = BuiltInFoods().Values(static_cast<FoodCode>(code));
      expected.Scale(amount);
      // ASSERT stops at the first mismatch, so one bad amount doesn't report a failure for food
      // after food.
      ASSERT_EQ(FoodValuesForAmount(BuiltInFoods(), static_cast<FoodCode>(code), amount), expected)
          << "code " << code << " amount " << amount;
    }
}

TEST(DayTotal, EqualsTheSumOfScaledFoodValues) {
  // Personal foods with values at the top of their range, built-in and deleted foods.
  std::string pattern = (std::filesystem::temp_directory_path() / "dayfile-foods-XXXXXX").string();
  // mkdtemp writes the final name over the X's, so it needs the string's own writable buffer.
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const std::filesystem::path foods = std::filesystem::path(pattern) / "userfood.txt";
  // The unnamed stream closes at the end of this statement, so both lines are in the file before
  // PersonalFoodFile is given its path.
  std::ofstream(foods) << "\"Big (1 lot)\",32767,32767,32767,32767,32767\n\"Tea\",0,2,0,0,0\n";
  PersonalFoodFile personal(foods);
  const FoodBook book(&personal);

  // The file has two foods, so kFirstPersonalCode + 2 is the first personal code without a line.
  const FoodCode codes[] = {0,
                            34,
                            161,
                            436,
                            907,
                            908,
                            999,
                            kFirstPersonalCode,
                            kFirstPersonalCode + 1,
                            kFirstPersonalCode + 2,
                            kNoFood};
  Meals day;
  std::size_t i = 0;
  // Entries are dealt to the meals in turn: 23 amounts times 11 codes make 253, so each meal gets
  // a mix of foods and amounts.
  for (const float amount : AwkwardAmounts())
    for (const FoodCode code : codes) day[i++ % kMealCount].Append({code, amount});
  EXPECT_EQ(DayTotal(book, day), ReferenceTotal(book, day));
  for (const CMeal& meal : day) {
    // ReferenceTotal takes a whole day, so the meal is put alone into an otherwise empty one.
    Meals one;
    one[0] = meal;
    EXPECT_EQ(MealTotal(book, meal), ReferenceTotal(book, one));
  }
  std::filesystem::remove_all(pattern);
}

TEST(DayTotal, EmptyDayIsZero) {
  const Meals day;
  for (const CMeal& meal : day) EXPECT_EQ(MealTotal(BuiltInFoods(), meal), NutrientValues{});
  EXPECT_EQ(DayTotal(BuiltInFoods(), day), NutrientValues{});
}

TEST(DayTotal, SumsEntryValuesNotAmounts) {
  Meals day;
  day[0].Append({kButterPat, 2.5f});
  day[4].Append({kButterPat, 1.0f});
  EXPECT_EQ(MealTotal(BuiltInFoods(), day[0]), NutrientValues(12, 87, 0, 0, 10));
  EXPECT_EQ(MealTotal(BuiltInFoods(), day[4]), NutrientValues(5, 35, 0, 0, 4));
  // The day adds the truncated meal totals: 12 + 5, 87 + 35 and 10 + 4.
  EXPECT_EQ(DayTotal(BuiltInFoods(), day), NutrientValues(17, 122, 0, 0, 14));

  // Two half pats weigh 2 + 2 g, not the 5 g of one whole pat.
  CMeal halves;
  halves.Append({kButterPat, 0.5f});
  halves.Append({kButterPat, 0.5f});
  EXPECT_EQ(MealTotal(BuiltInFoods(), halves), NutrientValues(4, 34, 0, 0, 4));
}

}  // namespace
}  // namespace kelvora
