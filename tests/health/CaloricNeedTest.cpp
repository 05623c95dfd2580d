#include <gtest/gtest.h>

#include <cstdint>

#include "health/CaloricNeed.h"

namespace kelvora {
namespace {

TEST(CaloricNeed, NeedAndFatGrams) {
  struct Case {
    std::uint16_t age, weight, activity, calories, fatGrams;
  };
  const Case cases[] = {
      {40, 180, 10, 3450, 115},
      {25, 100, 1, 1200, 40},
      {65, 100, 1, 800, 26},  // the least
      {65, 210, 10, 3800, 126},
      {25, 210, 10, 4200, 140},  // the most
      {25, 108, 2, 1392, 46},    // 8 x 108 / 9 = 96 exactly
      {30, 150, 4, 2150, 71},    // 12 x 150 + 400 - 50
      {25, 100, 2, 1288, 42},    // 8 x 100 / 9 = 88.9: the fraction is dropped
      // Inputs outside the ranges are moved into them; a missing activity (14) acts as 10.
      {40, 180, 14, 3450, 115},
      {0, 0, 0, 1200, 40},
      {0xFFFF, 0xFFFF, 0xFFFF, 3800, 126},
  };
  for (const Case& c : cases) {
    const CaloricNeed need = CaloricNeedOf(c.age, c.weight, c.activity);
    EXPECT_EQ(need.calories, c.calories) << c.age << " " << c.weight << " " << c.activity;
    EXPECT_EQ(need.fatGrams, c.fatGrams) << c.age << " " << c.weight << " " << c.activity;
  }
}

TEST(CaloricNeed, Texts) {
  const CaloricNeedTexts texts = TextsOf(CaloricNeedOf(40, 180, 10));
  EXPECT_EQ(texts.calories, "3450");
  EXPECT_EQ(texts.fatGrams, "115");
}

}  // namespace
}  // namespace kelvora
