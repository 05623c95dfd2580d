// The inputs of the health tools and the range each is moved into; the settings index keeps
// its stored values within the same ranges.
#pragma once

#include <cstdint>

#include "base/BodyUnits.h"

namespace kelvora {

struct InputRange {
  std::uint16_t low;
  std::uint16_t high;
  // Below low becomes low, above high becomes high (unsigned comparisons).
  constexpr std::uint16_t MoveInto(std::uint16_t value) const {
    return value < low ? low : value > high ? high : value;
  }
};

inline constexpr InputRange kDesirableHeightRange{57, 75};  // inches
inline constexpr InputRange kFrameRange{0, 2};              // small, medium, large
inline constexpr InputRange kCaloricAgeRange{25, 65};       // years
inline constexpr InputRange kCaloricWeightRange{100, 210};  // pounds
inline constexpr InputRange kActivityRange{1, 10};          // caloric need and plan
inline constexpr InputRange kBmiWeightRange{50, 400};       // pounds
inline constexpr InputRange kBmiHeightRange{48, 85};        // inches
inline constexpr InputRange kPlanWeightRange{100, 400};     // pounds
inline constexpr InputRange kPlanDaysRange{7, 365};

// The metric inputs hold every body of the US ones: their ends are the US ends in metric
// (tenths of a kilogram, whole centimetres), moved out to the metric step.
struct MetricInput {
  InputRange range;
  std::uint16_t step;
  std::uint16_t perUnit;  // 10: a weight counts tenths of a kilogram
};
constexpr MetricInput MetricWeightInput(InputRange pounds, std::uint16_t step) {
  const std::int32_t low = KilogramTenthsOfPounds(pounds.low);
  const std::int32_t high = KilogramTenthsOfPounds(pounds.high);
  return {{static_cast<std::uint16_t>(low / step * step),
           static_cast<std::uint16_t>((high + step - 1) / step * step)},
          step,
          10};
}
constexpr MetricInput MetricHeightInput(InputRange inches) {
  return {{static_cast<std::uint16_t>(CentimetresOfInches(inches.low)),
           static_cast<std::uint16_t>(CentimetresOfInches(inches.high))},
          1,
          1};
}

inline constexpr std::uint16_t kHalfKilogram = 5;  // tenths
inline constexpr std::uint16_t kKilogram = 10;
inline constexpr MetricInput kDesirableHeightCm = MetricHeightInput(kDesirableHeightRange);
inline constexpr MetricInput kCaloricWeightKg =
    MetricWeightInput(kCaloricWeightRange, kHalfKilogram);
inline constexpr MetricInput kBmiWeightKg = MetricWeightInput(kBmiWeightRange, kKilogram);
inline constexpr MetricInput kBmiHeightCm = MetricHeightInput(kBmiHeightRange);
inline constexpr MetricInput kPlanWeightKg = MetricWeightInput(kPlanWeightRange, kHalfKilogram);

// A sex is 0 or 1; any other value counts as 1.
constexpr std::uint16_t SexIndex(std::uint16_t sex) { return sex != 0 ? 1 : 0; }

}  // namespace kelvora
