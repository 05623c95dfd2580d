/*
 * Fixes the exact text and the exact float results that numbers turn into, including their odd
 * forms. Each formatter has a table of inputs and expected strings, with rows placed on both sides
 * of the points where rounding or notation changes. Results are compared exactly, so a change of
 * precision or rounding method can fail a row.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "base/NumberText.h"

namespace kelvora {
namespace {

TEST(NumberText, IntegerTexts) {
  struct Case {
    std::int32_t n;
    const char* text;
  };
  const Case shortCases[] = {{0, "0"},       {7, "7"},         {-1, "-1"},
                             {1234, "1234"}, {32767, "32767"}, {-32768, "-32768"}};
  // The table holds 32-bit values, so each is narrowed for IntText; the rows stay within -32768 to
  // 32767 and lose nothing.
  for (const Case& c : shortCases) EXPECT_EQ(IntText(static_cast<std::int16_t>(c.n)), c.text);
  const Case longCases[] = {{0, "0"},
                            {-5, "-5"},
                            {1000000, "1000000"},
                            {std::numeric_limits<std::int32_t>::max(), "2147483647"},
                            {std::numeric_limits<std::int32_t>::min(), "-2147483648"}};
  for (const Case& c : longCases) EXPECT_EQ(LongText(c.n), c.text);
}

// Trailing zeros are dropped but the point stays, unless four digits already stand before it: 1
// gives "1." and 1234 gives "1234". Notation follows the value before rounding: 9999.5 is below
// 10000, so it carries to "10000", while 10000 itself gives "1.e+004". Likewise 0.099996 is below
// 0.1 and gives "1.e-001".
TEST(NumberText, FloatTextFourSignificantDigits) {
  struct Case {
    float x;
    const char* text;
  };
  const Case cases[] = {
      {1, "1."},
      {2, "2."},
      {100, "100."},
      {0.5f, "0.5"},
      {12.75f, "12.75"},
      {1234, "1234"},
      {0, "0."},
      {0.05f, "5.e-002"},
      {50000, "5.e+004"},
      {-2.5f, "-2.5"},
      {0.1f, "0.1"},
      {0.3f, "0.3"},
      {-0.0f, "0."},
      {-0.05f, "-5.e-002"},
      {9999.4f, "9999"},
      {10000, "1.e+004"},
      {123456, "1.235e+005"},
      {0.09999999f, "1.e-001"},
      {1e-10f, "1.e-010"},
      {std::numeric_limits<float>::max(), "3.403e+038"},
      {std::numeric_limits<float>::denorm_min(), "1.401e-045"},
      // Half up on the exact value: real ties go up, near-ties follow the float's true value.
      {1.0625f, "1.063"},
      {12.125f, "12.13"},
      {0.0078125f, "7.813e-003"},
      {2.0005f, "2."},  // 2.00049996...
      // Rounding that carries into a new digit.
      {9999.5f, "10000"},
      {999.96f, "1000."},
      {9.99996f, "10."},
      {0.99996f, "1."},
      {0.099996f, "1.e-001"},
      {99999.5f, "1.e+005"},
      // Not a number at all.
      {std::nanf(""), "nan"},
      {std::numeric_limits<float>::infinity(), "inf"},
      {-std::numeric_limits<float>::infinity(), "-inf"},
  };
  for (const Case& c : cases) EXPECT_EQ(FloatText(c.x), c.text) << c.x;
}

// One decimal is kept only while the rounded size stays below 10; beyond that the fraction is cut,
// not rounded. So 9.95, stored slightly lower, gives "9.9", 9.96 gives "9" and 12.7 gives "12".
// Exact zero is "0.0", but a nonzero value that rounds to zero is ".0" without a sign.
TEST(NumberText, OneDecimalText) {
  struct Case {
    double x;
    const char* text;
  };
  const Case cases[] = {
      {0, "0.0"},
      {0.04, ".0"},
      {0.46, "0.5"},
      {0.94, "0.9"},
      {0.96, "1.0"},
      {4.56, "4.6"},
      {9.96, "9"},
      {12.7, "12"},
      {-0.0, "0.0"},
      {1e-300, ".0"},
      {0.05, "0.1"},
      {1, "1.0"},
      // Half up on the double's decimal expansion: 0.25 is a true tie, 0.95 is 0.94999...
      {0.25, "0.3"},
      {2.25, "2.3"},
      {0.95, "0.9"},
      {0.15, "0.1"},
      {9.95, "9.9"},
      {9.950000000000001, "9"},
      {10, "10"},
      {365.9, "365"},
      {2147483647.9, "2147483647"},
      {12345678901.5, "12345678901"},
      // A negative value keeps its sign.
      {-4.56, "-4.6"},
      {-0.46, "-0.5"},
      {-0.04, ".0"},
      {-12.7, "-12"},
      {-721, "-721"},
      {std::nan(""), "nan"},
      {std::numeric_limits<double>::infinity(), "inf"},
  };
  for (const Case& c : cases) EXPECT_EQ(OneDecimalText(c.x), c.text) << c.x;
}

TEST(NumberText, FeetInchesText) {
  struct Case {
    std::uint16_t inches;
    const char* text;
  };
  // The largest 16-bit input checks the division: 5461 * 12 = 65532, which leaves 3 inches.
  const Case cases[] = {{66, "5'6\""}, {60, "5'0\""}, {11, "0'11\""},
                        {0, "0'0\""},  {85, "7'1\""}, {65535, "5461'3\""}};
  for (const Case& c : cases) EXPECT_EQ(FeetInchesText(c.inches), c.text) << c.inches;
}

TEST(NumberText, UnitConversions) {
  EXPECT_EQ(PoundsToKilograms(180), 81.64656f);
  EXPECT_EQ(PoundsToKilograms(0), 0.0f);
  EXPECT_EQ(PoundsToKilograms(100), 45.3592f);

  EXPECT_EQ(InchesToMetres(70), 1.778f);
  EXPECT_EQ(InchesToMetres(0), 0.0f);
  // The single-precision 0.01 shows: 15 inches are not the float nearest 0.381.
  EXPECT_EQ(InchesToMetres(15), 0.380999982f);
  EXPECT_NE(InchesToMetres(15), 0.381f);
  EXPECT_EQ(InchesToMetres(17), 0.431799978f);
}

}  // namespace
}  // namespace kelvora
