#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "base/BodyUnits.h"

namespace kelvora {
namespace {

TEST(BodyUnits, RoundedConversions) {
  struct Case {
    std::int32_t us;
    std::int32_t metric;
  };
  // Pounds to tenths of a kilogram: 180 x 4.5359237 = 816.47.
  for (const Case& c : {Case{180, 816}, Case{100, 454}, Case{400, 1814}, Case{50, 227}}) {
    EXPECT_EQ(KilogramTenthsOfPounds(c.us), c.metric) << c.us;
  }
  // Inches to centimetres, half up: 75 in is exactly 190.5 cm.
  for (const Case& c : {Case{70, 178}, Case{75, 191}, Case{57, 145}, Case{48, 122}, Case{85, 216}})
    EXPECT_EQ(CentimetresOfInches(c.us), c.metric) << c.us;
  // Back: 81.6 kg is 179.897 lb, 45.0 kg 99.208; 178 cm is 70.079 in, 191 cm 75.197.
  for (const Case& c : {Case{180, 816}, Case{99, 450}, Case{400, 1815}})
    EXPECT_EQ(PoundsOfKilogramTenths(c.metric), c.us) << c.metric;
  for (const Case& c : {Case{70, 178}, Case{75, 191}, Case{56, 143}})
    EXPECT_EQ(InchesOfCentimetres(c.metric), c.us) << c.metric;
  // The weight log's tenths: 180.5 lb is 81.87 kg, 81.9 kg 180.56 lb.
  EXPECT_EQ(KilogramTenthsOfPoundTenths(1805), 819);
  EXPECT_EQ(PoundTenthsOfKilogramTenths(819), 1806);
  EXPECT_DOUBLE_EQ(ExactPounds(4536), 4536 / 4.5359237);
  EXPECT_DOUBLE_EQ(ExactInches(254), 100);
}

// Every whole pound and inch comes back from the metric value that stands for it, so that a
// US value passed through metric units is kept.
TEST(BodyUnits, UsValuesSurviveMetric) {
  for (std::int32_t pounds = 0; pounds <= 1000; ++pounds)
    ASSERT_EQ(PoundsOfKilogramTenths(KilogramTenthsOfPounds(pounds)), pounds);
  for (std::int32_t inches = 0; inches <= 200; ++inches)
    ASSERT_EQ(InchesOfCentimetres(CentimetresOfInches(inches)), inches);
  // And every tenth of a kilogram typed for the weight log shows back as typed.
  for (std::int32_t tenths = 5; tenths <= 4535; ++tenths)
    ASSERT_EQ(KilogramTenthsOfPoundTenths(PoundTenthsOfKilogramTenths(tenths)), tenths);
}

TEST(BodyUnits, Texts) {
  EXPECT_EQ(TenthsText(816), "81.6");
  EXPECT_EQ(TenthsText(820), "82.0");
  EXPECT_EQ(TenthsText(5), "0.5");
  EXPECT_EQ(TenthsText(0), "0.0");
  EXPECT_EQ(TenthsText(-23), "-2.3");
  EXPECT_EQ(NearestTenths(77.36), 774);
  EXPECT_EQ(NearestTenths(-0.04), 0);
  EXPECT_EQ(BodyWeightText(UnitSystem::Us, 180), "180");
  EXPECT_EQ(BodyWeightText(UnitSystem::Metric, 816), "81.6");
  EXPECT_EQ(HeightText(UnitSystem::Us, 70), "5'10\"");
  EXPECT_EQ(HeightText(UnitSystem::Metric, 178), "178 cm");
}

TEST(BodyUnits, TenthsValue) {
  struct Case {
    const char* text;
    std::optional<std::int32_t> tenths;
  };
  const Case cases[] = {
      {"81", 810},
      {"81.6", 816},
      {"081.6", 816},
      {"0.5", 5},
      {"999", 9990},
      {"1000", 10000},  // above the limit: held at limit + 1
      {"99999999999999999999", 10000},
      {"", std::nullopt},
      {".5", std::nullopt},
      {"81.", std::nullopt},
      {"81.65", std::nullopt},
      {"8a", std::nullopt},
      {"-5", std::nullopt},
      {" 5", std::nullopt},
      {"81,6", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(TenthsValue(c.text, 9999), c.tenths) << c.text;
}

}  // namespace
}  // namespace kelvora
