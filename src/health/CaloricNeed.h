// The caloric need calculator: daily calories from age, ideal weight and activity level, and
// the suggested fat intake that goes with them.
#pragma once

#include <cstdint>
#include <string>

#include "base/BodyUnits.h"

namespace kelvora {

struct CaloricNeed {
  std::uint16_t calories = 0;  // kilocalories a day, 800 to 4200
  std::uint16_t fatGrams = 0;  // 30 percent of the calories at 9 kilocalories a gram
};

// Inputs outside the calculator's ranges (age 25..65 years, weight 100..210 pounds, activity
// 1..10) are moved into them, as the settings are read.
CaloricNeed CaloricNeedOf(std::uint16_t age, std::uint16_t weight, std::uint16_t activity);
// The weight in units: metric in tenths of a kilogram (moved into 45.0..95.5 kg), taken as the
// exact pounds it weighs, the fraction dropped from the calories only.
CaloricNeed CaloricNeedOf(UnitSystem units, std::uint16_t age, std::uint16_t weight,
                          std::uint16_t activity);

struct CaloricNeedTexts {
  std::string calories;
  std::string fatGrams;
};
CaloricNeedTexts TextsOf(const CaloricNeed& need);

}  // namespace kelvora
