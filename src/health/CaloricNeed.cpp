#include "health/CaloricNeed.h"

#include "base/NumberText.h"
#include "health/InputRanges.h"

namespace kelvora {
namespace {

constexpr std::int32_t kCaloriesPerPound = 12;  // at activity 1
constexpr std::int32_t kActivityNinths = 8;     // 8/9 calorie per pound and activity step
constexpr std::int32_t kNinths = 9;
constexpr std::int32_t kCaloriesPerYear = 10;  // less for each year above 25
constexpr std::int32_t kBaseAge = 25;
constexpr std::int32_t kCaloriesPerFatGram = 30;  // 30 percent at 9 kcal per gram

}  // namespace

CaloricNeed CaloricNeedOf(std::uint16_t age, std::uint16_t weight, std::uint16_t activity) {
  const std::int32_t a = kCaloricAgeRange.MoveInto(age);
  const std::int32_t w = kCaloricWeightRange.MoveInto(weight);
  const std::int32_t level = kActivityRange.MoveInto(activity);
  // Every term is non-negative within the ranges, so truncation is the floor.
  const std::int32_t calories = kCaloriesPerPound * w +
                                kActivityNinths * (level - 1) * w / kNinths -
                                kCaloriesPerYear * (a - kBaseAge);
  return {static_cast<std::uint16_t>(calories),
          static_cast<std::uint16_t>(calories / kCaloriesPerFatGram)};
}

CaloricNeed CaloricNeedOf(UnitSystem units, std::uint16_t age, std::uint16_t weight,
                          std::uint16_t activity) {
  if (units == UnitSystem::Us) return CaloricNeedOf(age, weight, activity);
  const std::int64_t a = kCaloricAgeRange.MoveInto(age);
  const std::int64_t tenths = kCaloricWeightKg.range.MoveInto(weight);
  const std::int64_t level = kActivityRange.MoveInto(activity);
  // 12 w + 8 (activity - 1) w / 9 is (100 + 8 activity) w / 9, here with w the exact pounds
  // tenths x 1e8 / kMicrogramsPerPound, in integers so that nothing rounds on the way.
  using namespace units_detail;
  const std::int64_t perPound = kCaloriesPerPound * kNinths + kActivityNinths * (level - 1);
  const std::int64_t calories =
      perPound * tenths * kMicrogramsPerKilogramTenth / (kNinths * kMicrogramsPerPound) -
      kCaloriesPerYear * (a - kBaseAge);
  return {static_cast<std::uint16_t>(calories),
          static_cast<std::uint16_t>(calories / kCaloriesPerFatGram)};
}

CaloricNeedTexts TextsOf(const CaloricNeed& need) {
  return {IntText(static_cast<std::int16_t>(need.calories)),
          IntText(static_cast<std::int16_t>(need.fatGrams))};
}

}  // namespace kelvora
