#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "health/WeightPlan.h"

namespace kelvora {
namespace {

// A day of kcal calories and nothing else but fat, protein and carbohydrate enough to count.
NutrientValues Day(std::int32_t kcal) { return {1000, kcal, 80, 250, 70}; }

TEST(WeightPlan, MaintenanceCalories) {
  struct Case {
    std::uint16_t weight, activity, calories;
  };
  const Case cases[] = {
      {180, 5, 2520},   // the plan's first sight with no settings
      {100, 1, 1080},   // the least
      {400, 10, 7200},  // the most: 400 x 90 passes 16 signed bits on the way
      {150, 3, 1860},
      {101, 1, 1090},  // 101 x 54 / 5 = 1090.8
      // Outside the ranges: moved into them.
      {0, 0, 1080},
      {0xFFFF, 0xFFFF, 7200},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MaintenanceCalories(c.weight, c.activity), c.calories)
        << c.weight << " " << c.activity;
}

struct ProjectionCase {
  const char* name;
  std::uint16_t weight, activity, days;
  std::vector<NutrientValues> plan;
  const char* change;
  const char* weekly;
  const char* monthly;
  const char* quarterly;
  const char* projected;
};

TEST(WeightPlan, Projections) {
  const ProjectionCase cases[] = {
      // 2520 - 2020 = 500: 180 - 30000 / 3200 = 180 - 9.
      {"lose", 180, 5, 60, {Day(2020)}, "LOSE", "1.1", "4.7", "14", "171"},
      // 400 above: -24000 / 3200 = -7.5, truncated toward zero to 7 pounds more.
      {"gain", 180, 5, 60, {Day(2920)}, "GAIN", "0.9", "3.8", "11", "187"},
      {"balance 0 is LOSE", 180, 5, 60, {Day(2520)}, "LOSE", "0.0", "0.0", "0.0", "180"},
      {"below a tenth", 180, 5, 7, {Day(2510)}, "LOSE", ".0", "0.1", "0.3", "180"},
      {"a week", 180, 5, 7, {Day(2020)}, "LOSE", "1.1", "4.7", "14", "179"},
      {"a year", 180, 5, 365, {Day(2020)}, "LOSE", "1.1", "4.7", "14", "123"},
      // The average of two days: (2000 + 2041) / 2 = 2020.5, the fraction dropped.
      {"average", 180, 5, 60, {Day(2000), Day(2041)}, "LOSE", "1.1", "4.7", "14", "171"},
      // Empty days on the lightest, laziest settings: the weight falls below zero.
      {"below zero", 100, 1, 365, {NutrientValues{}}, "LOSE", "2.4", "10", "30", "-23"},
      // An intake past 16 bits still gains: 2520 - 40000 = -37480, which 16 bits turn into
      // +28056 ("LOSE").
      {"huge intake", 180, 5, 60, {Day(40000)}, "GAIN", "81", "351", "1054", "882"},
      // A balance whose product with the days passes 32 bits.
      {"beyond 32 bits",
       180,
       5,
       365,
       {Day(2000000000)},
       "GAIN",
       "4374994",
       "18749976",
       "56249929",
       "228124892"},
      // Two such days: a 32-bit sum would wrap to a negative average.
      {"sum beyond 32 bits",
       180,
       5,
       60,
       {Day(2000000000), Day(2000000000)},
       "GAIN",
       "4374994",
       "18749976",
       "56249929",
       "37500132"},
  };
  for (const ProjectionCase& c : cases) {
    SCOPED_TRACE(c.name);
    WeightPlan plan;
    for (const NutrientValues& day : c.plan) plan.Add(day);
    const PlanProjection projection = ProjectPlan(plan, c.weight, c.activity, c.days);
    EXPECT_EQ(projection.gain, std::string(c.change) == "GAIN");
    const PlanTexts texts = TextsOf(plan, projection);
    EXPECT_EQ(texts.change, std::optional<std::string_view>(c.change));
    EXPECT_EQ(texts.weekly, c.weekly);
    EXPECT_EQ(texts.monthly, c.monthly);
    EXPECT_EQ(texts.quarterly, c.quarterly);
    EXPECT_EQ(texts.projected, c.projected);
    // The days spin recomputes the projected weight alone, to the same text.
    EXPECT_EQ(ProjectedWeightText(c.weight, projection.balance, c.days), c.projected);
  }
}

TEST(WeightPlan, ExampleDayInDetail) {
  WeightPlan plan;
  plan.Add({900, 2020, 90, 260, 65});
  const PlanProjection p = ProjectPlan(plan, 180, 5, 60);
  EXPECT_EQ(p.maintenance, 2520);
  EXPECT_EQ(p.balance, 500);
  EXPECT_FALSE(p.gain);
  EXPECT_DOUBLE_EQ(p.weekly, 1.09375);
  EXPECT_DOUBLE_EQ(p.monthly, 4.6875);
  EXPECT_DOUBLE_EQ(p.quarterly, 14.0625);
  EXPECT_EQ(p.projected, 171.0);
  const PlanTexts texts = TextsOf(plan, p);
  EXPECT_EQ(texts.maintenance, "2520");
  EXPECT_EQ(texts.entries, "1");
  EXPECT_EQ(texts.averageCalories, "2020");
  EXPECT_EQ(texts.averageFat, "28");  // 65 x 900 / 2020 = 28.96
}

TEST(WeightPlan, AverageOfDaysAndRemovingOne) {
  const NutrientValues a{101, 2001, 50, 201, 70};
  const NutrientValues b{200, 2002, 61, 300, 81};
  WeightPlan plan;
  plan.Add(a);
  plan.Add(b);
  EXPECT_EQ(plan.Count(), 2u);
  EXPECT_EQ(plan.Average(), (NutrientValues{150, 2001, 55, 250, 75}));  // fractions dropped
  EXPECT_EQ(plan.FatPercent(), 33);                                     // 75 x 900 / 2001
  EXPECT_EQ(plan.LastDay(), b);
  EXPECT_EQ(plan.Sum(), (std::array<std::int64_t, 5>{301, 4003, 111, 501, 151}));

  ASSERT_TRUE(plan.RemoveAt(0));
  EXPECT_EQ(plan.Count(), 1u);
  EXPECT_EQ(plan.Average(), b);
  EXPECT_EQ(plan.FatPercent(), b.FatPercent());
  EXPECT_EQ(plan.LastDay(), a);  // the day taken away

  // Negative fields (a personal food may have them) truncate toward zero.
  WeightPlan negative;
  negative.Add({-7, -7, 0, 0, 0});
  negative.Add({0, 0, 0, 0, 0});
  EXPECT_EQ(negative.Average(), (NutrientValues{-3, -3, 0, 0, 0}));
}

TEST(WeightPlan, TheSameDayTwice) {
  const NutrientValues day{500, 1800, 70, 220, 60};
  WeightPlan plan;
  plan.Add(day);
  plan.Add(day);
  EXPECT_EQ(plan.Count(), 2u);
  EXPECT_EQ(plan.Average(), day);
  ASSERT_TRUE(plan.RemoveAt(1));
  EXPECT_EQ(plan.Count(), 1u);
  EXPECT_EQ(plan.Average(), day);
  EXPECT_EQ(TextsOf(plan, ProjectPlan(plan, 180, 5, 60)).entries, "1");
}

TEST(WeightPlan, RemovingTheLastEntryEmptiesTheTexts) {
  WeightPlan plan;
  plan.Add(Day(2020));
  ASSERT_TRUE(plan.RemoveAt(0));
  EXPECT_EQ(plan.Count(), 0u);
  EXPECT_EQ(plan.Sum(), (std::array<std::int64_t, 5>{}));  // nothing of the day is left
  EXPECT_EQ(plan.Average(), NutrientValues{});
  EXPECT_EQ(plan.FatPercent(), 0);

  const PlanProjection p = ProjectPlan(plan, 180, 5, 60);
  EXPECT_EQ(p.balance, 0);
  const PlanTexts texts = TextsOf(plan, p);
  EXPECT_EQ(texts.maintenance, "2520");
  EXPECT_EQ(texts.entries, "0");
  EXPECT_EQ(texts.change, std::nullopt);  // the word shown stays
  for (const std::string* text : {&texts.averageCalories, &texts.averageFat, &texts.weekly,
                                  &texts.monthly, &texts.quarterly, &texts.projected})
    EXPECT_EQ(*text, "");
  // Spinning the days afterwards shows the current weight.
  EXPECT_EQ(ProjectedWeightText(180, p.balance, 90), "180");

  // Nothing to remove: nothing changes.
  EXPECT_FALSE(plan.RemoveAt(0));
  plan.Add(Day(2020));
  const WeightPlan before = plan;
  EXPECT_FALSE(plan.RemoveAt(1));
  EXPECT_EQ(plan, before);
}

TEST(WeightPlan, ProjectionInputsAreMovedIntoRange) {
  WeightPlan plan;
  plan.Add(Day(2020));
  // Weight 400 at most, activity 1 at least, days 365 at most: 4320 - 2020 = 2300;
  // 400 - 2300 x 365 / 3200 = 400 - 262.
  EXPECT_EQ(TextsOf(plan, ProjectPlan(plan, 900, 0, 1000)).projected, "138");
  // Days 7 at least.
  EXPECT_EQ(ProjectedWeightText(180, 500, 0), "179");
}

}  // namespace
}  // namespace kelvora
