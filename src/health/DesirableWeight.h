// The desirable weight calculator: a recommended weight from height, sex and body frame.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/BodyUnits.h"

namespace kelvora {

// Sex as the "Recommended Weight" settings store it (the body mass index codes it the other
// way round).
inline constexpr std::uint16_t kDesirableMale = 0;
inline constexpr std::uint16_t kDesirableFemale = 1;

inline constexpr std::uint16_t kSmallFrame = 0;
inline constexpr std::uint16_t kMediumFrame = 1;
inline constexpr std::uint16_t kLargeFrame = 2;

// The weight table's two anchor heights, in inches: the heights the calculator offers.
inline constexpr std::uint16_t kShortestHeight = 57;
inline constexpr std::uint16_t kTallestHeight = 75;

// Pounds, interpolated between the table's weights at 57 and 75 inches, the fraction dropped.
// Inputs are taken as the settings read them: a sex other than 0 is female, a frame above 2 is
// large, a height outside 57..75 is moved to the nearer end.
std::uint16_t RecommendedWeight(std::uint16_t sex, std::uint16_t frame, std::uint16_t height);

// Whole kilograms for a height in centimetres: the table's weight at that height (the height
// moved into 57..75 inches), nothing dropped in pounds, rounded half up.
std::uint16_t RecommendedKilograms(std::uint16_t sex, std::uint16_t frame,
                                   std::uint16_t centimetres);

// "small", "medium" or "large"; a frame above 2 is large.
std::string_view FrameWord(std::uint16_t frame);

// What the dialog shows: the height as feet and inches, the frame word, the weight.
struct DesirableWeightTexts {
  std::string height;
  std::string frame;
  std::string weight;
};
DesirableWeightTexts DesirableWeightTextsOf(std::uint16_t sex, std::uint16_t frame,
                                            std::uint16_t height);
// In units: metric shows the height as "178 cm" and the weight in whole kilograms.
DesirableWeightTexts DesirableWeightTextsOf(UnitSystem units, std::uint16_t sex,
                                            std::uint16_t frame, std::uint16_t height);

}  // namespace kelvora
