#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "food/NutrientValues.h"

namespace kelvora {
namespace {

using Limits = std::numeric_limits<std::int32_t>;
constexpr std::int32_t kMax = Limits::max();
constexpr std::int32_t kMin = Limits::min();

TEST(NutrientValues, NewValueIsZeroAndIndexFollowsNutrientOrder) {
  EXPECT_EQ(NutrientValues(), NutrientValues(0, 0, 0, 0, 0));

  NutrientValues v(10, 20, 30, 40, 50);
  for (Nutrient n : kNutrients) EXPECT_EQ(v[n], (NutrientIndex(n) + 1) * 10) << NutrientIndex(n);
  v[Nutrient::Fat] = 7;
  EXPECT_EQ(v.fat, 7);
}

TEST(NutrientValues, SetAllSignExtends) {
  NutrientValues v(1, 2, 3, 4, 5);
  EXPECT_EQ(v.SetAll(-1), NutrientValues(-1, -1, -1, -1, -1));
  EXPECT_EQ(static_cast<std::uint32_t>(v.calories), 0xFFFFFFFFu);
  EXPECT_EQ(v.SetAll(std::numeric_limits<std::int16_t>::min()),
            NutrientValues(-32768, -32768, -32768, -32768, -32768));
  EXPECT_EQ(v.SetAll(12), NutrientValues(12, 12, 12, 12, 12));
}

TEST(NutrientValues, AddAndSubtractFieldByFieldWithWrapAround) {
  NutrientValues sum(1, 2, 3, 4, 5);
  sum.Add(NutrientValues(10, 20, 30, 40, 50));
  EXPECT_EQ(sum, NutrientValues(11, 22, 33, 44, 55));
  sum.Subtract(NutrientValues(1, 30, 3, 4, 60));
  EXPECT_EQ(sum, NutrientValues(10, -8, 30, 40, -5));

  NutrientValues edge(kMax, kMin, kMax, kMin, 0);
  edge.Add(NutrientValues(1, -1, kMax, kMin, kMin));
  EXPECT_EQ(edge, NutrientValues(kMin, kMax, -2, 0, kMin));
  edge.Subtract(NutrientValues(1, -1, kMax, kMin, kMin));
  EXPECT_EQ(edge, NutrientValues(kMax, kMin, kMax, kMin, 0));
}

TEST(NutrientValues, DividedByTruncatesTowardZeroWithUnsignedDivisor) {
  struct Case {
    std::int32_t field;
    std::uint16_t n;
    std::int32_t quotient;
  };
  const Case cases[] = {
      {1000, 3, 333},
      {-1000, 3, -333},
      {-7, 2, -3},
      {7, 2, 3},
      {5, 1, 5},
      // 65535 is a large divisor, not -1.
      {100, 65535, 0},
      {-131070, 65535, -2},
      {kMin, 65535, -32768},
      {kMax, 1, kMax},
      {kMin, 1, kMin},
  };
  for (const Case& c : cases) {
    const NutrientValues v(c.field, c.field, c.field, c.field, c.field);
    EXPECT_EQ(v.DividedBy(c.n),
              NutrientValues(c.quotient, c.quotient, c.quotient, c.quotient, c.quotient))
        << c.field << " / " << c.n;
  }

  const NutrientValues day(4000, 2000, 70, 250, 65);
  EXPECT_EQ(day.DividedBy(7), NutrientValues(571, 285, 10, 35, 9));
  EXPECT_EQ(day, NutrientValues(4000, 2000, 70, 250, 65));  // the original stays
  // No days at all: the values come back unchanged instead of a division by zero.
  EXPECT_EQ(day.DividedBy(0), day);
}

TEST(NutrientValues, ScaleUsesTheExactSinglePrecisionFactor) {
  struct Case {
    std::int32_t field;
    float f;
    std::int32_t product;
  };
  const Case cases[] = {
      {10, 0.5f, 5},
      {3, 0.7f, 2},
      {10, 0.7f, 6},    // 0.7f is 0.699999988...
      {100, 0.1f, 10},  // 0.1f is 0.100000001...
      {-10, 0.7f, -6},
      {10, -0.7f, -6},
      {-10, -0.5f, 5},
      {-3, 0.5f, -1},
      {7, 0.0f, 0},
      {7, -0.0f, 0},
      {250, 100.0f, 25000},
      {2, 1e9f, 2000000000},
      {kMin, 1.0f, kMin},
      {kMax, 1.0f, kMax},
      // Products of 54 and 55 bits, where a double product rounds up to the next integer.
      {2147483638, 0.1f, 214748366},
      {1073741823, 1.00000012f, 1073741950},
      {-1073741823, 1.00000012f, -1073741950},
      {kMax, 0.99999994f, 2147483519},
      // Subnormal factors.
      {kMax, 1e-40f, 0},
      {1, std::numeric_limits<float>::denorm_min(), 0},
  };
  for (const Case& c : cases) {
    NutrientValues v(c.field, 0, 0, 0, 0);
    v.Scale(c.f);
    EXPECT_EQ(v.weight, c.product) << c.field << " * " << c.f;
  }

  NutrientValues portion(150, 201, 7, 38, 3);
  EXPECT_EQ(portion.Scale(1.5f), NutrientValues(225, 301, 10, 57, 4));
}

TEST(NutrientValues, ScaleSaturatesOutOfRangeAndIgnoresNaN) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  const float nan = std::nanf("");
  struct Case {
    std::int32_t field;
    float f;
    std::int32_t product;
  };
  const Case cases[] = {
      {kMax, 2.0f, kMax}, {kMin, 2.0f, kMin}, {kMin, -1.0f, kMax}, {3, 1e9f, kMax},
      {-3, 1e9f, kMin},   {1, 1e30f, kMax},   {-1, -3e38f, kMax},  {1, kInf, kMax},
      {1, -kInf, kMin},   {0, kInf, 0},       {5, nan, 0},         {kMin, nan, 0},
  };
  for (const Case& c : cases) {
    NutrientValues v(c.field, 0, 0, 0, 0);
    v.Scale(c.f);
    EXPECT_EQ(v.weight, c.product) << c.field << " * " << c.f;
  }
}

TEST(NutrientValues, Percentages) {
  struct Case {
    NutrientValues v;
    std::uint16_t fat;
    std::int16_t protein;
    std::int16_t carbohydrate;
  };
  const Case cases[] = {
      {{0, 0, 0, 0, 0}, 0, 0, 100},
      {{71, 200, 7, 38, 2}, 9, 14, 77},  // bagel
      {{5, 35, 0, 0, 4}, 100, 0, 0},     // butter pat: energy from fat alone
      {{0, 40, 1, 0, 5}, 99, 1, 0},      // fat energy above the calories is capped
      {{0, 1925, 0, 0, 218}, 100, 0, 0},
      {{0, 200, 1, 0, 14}, 63, 37, 0},
      {{0, 100, 10, 15, 0}, 0, 40, 60},
      {{0, 0, 10, 0, 0}, 0, 100, 0},   // no fat wins over no calories
      {{0, 0, 3, 0, 2}, 99, 1, 0},     // fat and protein, no calories
      {{0, 100, 0, 20, 1}, 9, 0, 91},  // no protein: 0 even with carbohydrate
      // The low 16 bits of the quotient, taken as unsigned.
      {{0, 900, 1, 0, 65586}, 50, 50, 0},   // 65586 -> 50
      {{0, 900, 1, 0, -1}, 99, 1, 0},       // -1 -> 65535
      {{0, 900, 1, 0, -65506}, 30, 70, 0},  // -65506 -> 30
      // fat * 900 wraps in 32 bits: -2147483596 / 8, not 2147483700 / 8.
      {{0, 8, 1, 0, 2386093}, 7, 93, 0},
      // fat * 900 wraps to the minimum and is divided by -1.
      {{0, -1, 1, 0, 536870912}, 0, 100, 0},
      // protein * 100 wraps to 0.
      {{0, 1, 1073741824, 1, 0}, 0, 0, 100},
      // Negative grams: the share shows its low 16 bits; a zero sum of grams shares nothing.
      {{0, 100, 1000, -999, 0}, 0, -31072, 31172},
      {{0, 100, 5, -5, 1}, 9, 0, 91},
  };
  for (const Case& c : cases) {
    const NutrientValues& v = c.v;
    SCOPED_TRACE(testing::Message() << v.calories << " kcal " << v.protein << " p "
                                    << v.carbohydrate << " c " << v.fat << " f");
    EXPECT_EQ(v.FatPercent(), c.fat);
    EXPECT_EQ(v.ProteinPercent(), c.protein);
    EXPECT_EQ(v.CarbohydratePercent(), c.carbohydrate);
  }
}

}  // namespace
}  // namespace kelvora
