#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "health/BodyMassIndex.h"

namespace kelvora {
namespace {

TEST(BodyMassIndex, TextsOfWeightAndHeight) {
  struct Case {
    std::uint16_t pounds, inches;
    std::string text;
  };
  const Case cases[] = {
      {180, 70, "25.83"},
      {50, 85, "4.866"},   // the least
      {400, 48, "122.1"},  // the most
      {180, 85, "17.52"},  // the calculator's first sight with no settings
      // The weight spin passes its bounds by less than a step; the index follows.
      {47, 85, "4.574"},
      {403, 48, "123."},
      // Single precision throughout: the square of the metres rounded before the division
      // (in double, 56.95 and 9.345), the conversions rounded to float (in double, 13.23).
      {254, 56, "56.94"},
      {67, 71, "9.344"},
      {82, 66, "13.24"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BmiText(BodyMassIndex(c.pounds, c.inches)), c.text) << c.pounds << " " << c.inches;
}

TEST(BodyMassIndex, ComparisonRowsAndGraphData) {
  const BmiComparison male = ComparisonValues(kBmiMale);
  EXPECT_EQ(male.average, 24.3f);
  EXPECT_EQ(male.overweight, 27.8f);
  EXPECT_EQ(male.obese, 31.1f);
  const BmiComparison female = ComparisonValues(kBmiFemale);
  EXPECT_EQ(female.average, 23.1f);
  EXPECT_EQ(female.overweight, 27.3f);
  EXPECT_EQ(female.obese, 32.3f);
  // Any stored sex other than 0 is male.
  EXPECT_EQ(ComparisonValues(5).average, 24.3f);

  const float bmi = BodyMassIndex(180, 70);
  EXPECT_EQ(BmiGraphData(kBmiMale, bmi), (std::array<float, 4>{24.3f, 27.8f, 31.1f, bmi}));
  // Switching to female changes the three comparison values only.
  EXPECT_EQ(BmiGraphData(kBmiFemale, bmi), (std::array<float, 4>{23.1f, 27.3f, 32.3f, bmi}));
  EXPECT_EQ(kBmiGraphLabels[3], "You");
}

}  // namespace
}  // namespace kelvora
