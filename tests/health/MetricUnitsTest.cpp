// The health tools in metric units: their ranges, what they show, and that a body given in
// both units comes out the same within the rounding of the digits each shows.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "base/BodyUnits.h"
#include "health/BodyMassIndex.h"
#include "health/CaloricNeed.h"
#include "health/DesirableWeight.h"
#include "health/InputRanges.h"
#include "health/WeightPlan.h"

namespace kelvora {
namespace {

constexpr UnitSystem kMetric = UnitSystem::Metric;

// The metric inputs of a US body as a metric user reads them: 0.1 kg, 1 cm.
std::uint16_t Kilograms(std::uint16_t pounds) {
  return static_cast<std::uint16_t>(KilogramTenthsOfPounds(pounds));
}
std::uint16_t Centimetres(std::uint16_t inches) {
  return static_cast<std::uint16_t>(CentimetresOfInches(inches));
}

TEST(MetricUnits, RangesHoldEveryUsBody) {
  struct Case {
    MetricInput metric;
    InputRange us;
    bool weight;
    std::uint16_t low, high, step;
  };
  const Case cases[] = {
      {kDesirableHeightCm, kDesirableHeightRange, false, 145, 191, 1},
      {kCaloricWeightKg, kCaloricWeightRange, true, 450, 955, 5},  // 45.0 to 95.5 kg by 0.5
      {kBmiWeightKg, kBmiWeightRange, true, 220, 1820, 10},        // 22 to 182 kg by 1
      {kBmiHeightCm, kBmiHeightRange, false, 122, 216, 1},
      {kPlanWeightKg, kPlanWeightRange, true, 450, 1815, 5},  // 45.0 to 181.5 kg by 0.5
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.metric.range.low, c.low);
    EXPECT_EQ(c.metric.range.high, c.high);
    EXPECT_EQ(c.metric.step, c.step);
    EXPECT_EQ(c.metric.perUnit, c.weight ? 10 : 1);
    // Both ends on the step, every US value inside.
    EXPECT_EQ(c.low % c.step, 0);
    EXPECT_EQ(c.high % c.step, 0);
    for (int us = c.us.low; us <= c.us.high; ++us) {
      const int metric = c.weight ? Kilograms(static_cast<std::uint16_t>(us))
                                  : Centimetres(static_cast<std::uint16_t>(us));
      EXPECT_EQ(c.metric.range.MoveInto(static_cast<std::uint16_t>(metric)), metric) << us;
    }
  }
}

TEST(MetricUnits, ShownResults) {
  // 178 cm is 70.08 in: 152.9 lb, 69.3 kg; 191 cm is past the table's 75 in.
  EXPECT_EQ(DesirableWeightTextsOf(kMetric, kDesirableMale, kMediumFrame, 178).weight, "69");
  EXPECT_EQ(DesirableWeightTextsOf(kMetric, kDesirableMale, kMediumFrame, 178).height, "178 cm");
  EXPECT_EQ(DesirableWeightTextsOf(kMetric, kDesirableMale, kLargeFrame, 191).weight, "80");
  EXPECT_EQ(DesirableWeightTextsOf(kMetric, kDesirableFemale, kSmallFrame, 145).weight, "45");
  EXPECT_EQ(DesirableWeightTextsOf(kMetric, kDesirableFemale, kLargeFrame, 163).weight, "62");
  // Outside the table's heights the weight stays at its ends.
  EXPECT_EQ(RecommendedKilograms(kDesirableMale, kSmallFrame, 100),
            RecommendedKilograms(kDesirableMale, kSmallFrame, 145));

  struct Need {
    std::uint16_t age, tenths, activity, calories, fat;
  };
  // 81.6 kg is 179.897 lb: 20 x 179.897 - 150 = 3447.9.
  for (const Need& c :
       {Need{40, 816, 10, 3447, 114}, Need{25, 450, 1, 1190, 39}, Need{65, 955, 10, 3810, 127},
        Need{30, 680, 4, 2148, 71}, Need{25, 0, 1, 1190, 39}}) {  // moved into 45.0 kg
    const CaloricNeed need = CaloricNeedOf(kMetric, c.age, c.tenths, c.activity);
    EXPECT_EQ(need.calories, c.calories) << c.tenths;
    EXPECT_EQ(need.fatGrams, c.fat) << c.tenths;
  }

  EXPECT_EQ(BmiText(BodyMassIndex(kMetric, 816, 178)), "25.75");
  EXPECT_EQ(BmiText(BodyMassIndex(kMetric, 816, 216)), "17.49");
  EXPECT_EQ(BmiText(BodyMassIndex(kMetric, 220, 216)), "4.715");

  EXPECT_EQ(MaintenanceCalories(kMetric, 816, 5), 2518);
  EXPECT_EQ(MaintenanceCalories(kMetric, 450, 1), 1071);
  EXPECT_EQ(MaintenanceCalories(kMetric, 1815, 10), 7202);
  WeightPlan plan;
  plan.Add({1000, 2020, 80, 250, 70});
  // 498 calories a day below: 0.494 kg a week, and 81.6 - 9.34 x 0.4536 after 60 days.
  const PlanTexts texts = TextsOf(plan, ProjectPlan(plan, kMetric, 816, 5, 60));
  EXPECT_EQ(texts.maintenance, "2518");
  EXPECT_EQ(texts.change, kLoseWord);
  EXPECT_EQ(texts.weekly, "0.5");
  EXPECT_EQ(texts.monthly, "2.1");
  EXPECT_EQ(texts.quarterly, "6.4");
  EXPECT_EQ(texts.projected, "77.4");
  // An empty plan projects the weight itself, with its decimal.
  EXPECT_EQ(ProjectedWeightText(kMetric, 816, 0, 60), "81.6");
  EXPECT_EQ(ProjectPlan(WeightPlan{}, kMetric, 816, 5, 60).projected, 81.6);
}

// US results are the ones the US arithmetic gives, untouched by the metric one.
TEST(MetricUnits, UsUnitsGiveTheUsArithmetic) {
  WeightPlan plan;
  plan.Add({1000, 2020, 80, 250, 70});
  for (std::uint16_t height = 57; height <= 75; ++height)
    EXPECT_EQ(DesirableWeightTextsOf(UnitSystem::Us, 1, 2, height).weight,
              DesirableWeightTextsOf(1, 2, height).weight);
  EXPECT_EQ(CaloricNeedOf(UnitSystem::Us, 40, 180, 10).calories, 3450);
  EXPECT_EQ(BodyMassIndex(UnitSystem::Us, 180, 70), BodyMassIndex(180, 70));
  EXPECT_EQ(TextsOf(plan, ProjectPlan(plan, UnitSystem::Us, 180, 5, 60)).projected, "171");
}

// Each US body of the ranges against its metric reading. The tolerances are what the digits
// shown and the readings of the inputs leave open, said beside each.
TEST(MetricUnits, BodiesInBothUnitsAgree) {
  // A metric weight reads a whole pound within 0.05 kg (0.11 lb), a height a whole inch within
  // 0.5 cm.
  constexpr double kWeightReading = 0.05 / kKilogramsPerPound;  // pounds
  constexpr double kHeightReading = 0.5;                        // centimetres

  for (std::uint16_t sex : {kDesirableMale, kDesirableFemale}) {
    for (std::uint16_t frame : {kSmallFrame, kMediumFrame, kLargeFrame}) {
      for (std::uint16_t inches = 57; inches <= 75; ++inches) {
        const double us = RecommendedWeight(sex, frame, inches) * kKilogramsPerPound;
        const double metric = RecommendedKilograms(sex, frame, Centimetres(inches));
        // US drops the fraction of a pound, metric rounds to the kilogram, and the table's
        // steepest slope (51 lb over 18 in) turns half a centimetre into 0.25 kg.
        const double tolerance = kKilogramsPerPound + 0.5 + 51.0 / 18 / 2.54 * kHeightReading;
        EXPECT_NEAR(metric, us, tolerance) << sex << " " << frame << " " << inches;
      }
    }
  }

  for (std::uint16_t age : {25, 40, 65}) {
    for (std::uint16_t activity = 1; activity <= 10; ++activity) {
      for (std::uint16_t pounds = 100; pounds <= 210; ++pounds) {
        const CaloricNeed us = CaloricNeedOf(age, pounds, activity);
        const CaloricNeed metric = CaloricNeedOf(kMetric, age, Kilograms(pounds), activity);
        // 20 calories a pound at most on the weight's reading, and a calorie dropped by each.
        const double calories = 20 * kWeightReading + 1;
        EXPECT_NEAR(metric.calories, us.calories, calories) << age << " " << pounds;
        EXPECT_NEAR(metric.fatGrams, us.fatGrams, 1) << age << " " << pounds;
      }
    }
  }

  for (std::uint16_t pounds = 50; pounds <= 400; pounds += 5) {
    for (std::uint16_t inches = 48; inches <= 85; ++inches) {
      const double us = BodyMassIndex(pounds, inches);
      const double metric = BodyMassIndex(kMetric, Kilograms(pounds), Centimetres(inches));
      // Relative: the weight's reading and twice the height's.
      const double relative =
          kWeightReading / pounds + 2 * kHeightReading / (inches * kCentimetresPerInch);
      EXPECT_NEAR(metric, us, us * relative) << pounds << " " << inches;
    }
  }

  for (std::uint16_t activity = 1; activity <= 10; ++activity) {
    for (std::uint16_t pounds = 100; pounds <= 400; pounds += 3) {
      for (std::int32_t calories : {0, 1500, 2520, 4000, 9000}) {
        WeightPlan plan;
        plan.Add({1000, calories, 80, 250, 70});
        const std::uint16_t days = 60;
        const PlanProjection us = ProjectPlan(plan, pounds, activity, days);
        const PlanProjection metric = ProjectPlan(plan, kMetric, Kilograms(pounds), activity, days);
        // 18 calories a pound at most on the weight's reading, and a calorie dropped by each.
        const double balance = 18 * kWeightReading + 1;
        EXPECT_NEAR(metric.maintenance, us.maintenance, balance) << pounds;
        if (std::fabs(static_cast<double>(us.balance)) > balance) {
          EXPECT_EQ(metric.gain, us.gain) << pounds << " " << calories;
        }
        const double weekly = balance * 7 / 3200 * kKilogramsPerPound;
        EXPECT_NEAR(metric.weekly, us.weekly * kKilogramsPerPound, weekly) << pounds;
        // US drops the fraction of a pound lost; both read the weight and the balance.
        const double projected = (1 + kWeightReading + balance * days / 3200) * kKilogramsPerPound;
        EXPECT_NEAR(metric.projected, us.projected * kKilogramsPerPound, projected)
            << pounds << " " << activity << " " << calories;
      }
    }
  }
}

}  // namespace
}  // namespace kelvora
