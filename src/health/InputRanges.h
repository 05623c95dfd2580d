// The inputs of the health tools and the range each is moved into; the settings index keeps
// its stored values within the same ranges.
#pragma once

#include <cstdint>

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

// A sex is 0 or 1; any other value counts as 1.
constexpr std::uint16_t SexIndex(std::uint16_t sex) { return sex != 0 ? 1 : 0; }

}  // namespace kelvora
