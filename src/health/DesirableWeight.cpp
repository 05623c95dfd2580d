/*
 * Finds a recommended weight by drawing a straight line between two table weights, one for the
 * shortest and one for the tallest height. Sex and frame choose the pair, and the height chooses
 * the point between them. The US path works in whole pounds and drops the fraction, while the
 * metric path works in double and rounds once at the end. The text functions format these results
 * together with the height and the frame word.
 */
#include "health/DesirableWeight.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "base/Catalogue.h"
#include "base/NumberText.h"
#include "health/InputRanges.h"

namespace kelvora {
namespace {

constexpr std::size_t kFramesPerSex = 3;

// Pounds at the two anchor heights, by 3 x sex + frame.
constexpr std::array<std::int32_t, 6> kWeightAtShortest = {115, 118, 125, 99, 106, 115};
// Both tables must keep the same order, since one index reads the pair.
constexpr std::array<std::int32_t, 6> kWeightAtTallest = {157, 166, 176, 147, 157, 167};

constexpr std::array<std::string_view, kFramesPerSex> kFrameWords = {N_("small"), N_("medium"),
                                                                     N_("large")};

// The table holds no weights beyond its anchors.
std::uint16_t TableHeight(std::uint16_t height) {
  // Also keeps the height difference in RecommendedWeight from going below zero.
  return height < kShortestHeight  ? kShortestHeight
         : height > kTallestHeight ? kTallestHeight
                                   : height;
}

}  // namespace

std::uint16_t RecommendedWeight(std::uint16_t sex, std::uint16_t frame, std::uint16_t height) {
  sex = SexIndex(sex);
  frame = kFrameRange.MoveInto(frame);
  // Between the anchors the numerator is never negative, so truncation is the floor.
  height = TableHeight(height);
  // Sex 1 with frame 2 gives 3 + 2 = 5, the pair 115 and 167. The array access is unchecked, so
  // both inputs are moved into range first.
  const std::size_t i = kFramesPerSex * sex + frame;
  const std::int32_t lo = kWeightAtShortest[i];
  const std::int32_t hi = kWeightAtTallest[i];
  // Multiplies before dividing, as the integer quotient of the heights alone would be 0 below the
  // tallest. Halfway up, the first row gives 115 + 42 / 2 = 136.
  const std::int32_t weight =
      lo + (hi - lo) * (height - kShortestHeight) / (kTallestHeight - kShortestHeight);
  return static_cast<std::uint16_t>(weight);
}

std::uint16_t RecommendedKilograms(std::uint16_t sex, std::uint16_t frame,
                                   std::uint16_t centimetres) {
  const std::size_t i = kFramesPerSex * SexIndex(sex) + kFrameRange.MoveInto(frame);
  const double lo = kWeightAtShortest[i];
  const double hi = kWeightAtTallest[i];
  // Clamped after the conversion, so fractions of an inch between the anchors still count.
  const double inches =
      std::clamp(ExactInches(centimetres), double{kShortestHeight}, double{kTallestHeight});
  const double pounds =
      lo + (hi - lo) * (inches - kShortestHeight) / (kTallestHeight - kShortestHeight);
  return static_cast<std::uint16_t>(std::lround(pounds * kKilogramsPerPound));
}

std::string_view FrameWord(std::uint16_t frame) { return kFrameWords[kFrameRange.MoveInto(frame)]; }

DesirableWeightTexts DesirableWeightTextsOf(std::uint16_t sex, std::uint16_t frame,
                                            std::uint16_t height) {
  // Shows the height moved into the table's range, the one the weight is calculated for.
  return {FeetInchesText(TableHeight(height)), std::string(FrameWord(frame)),
          IntText(static_cast<std::int16_t>(RecommendedWeight(sex, frame, height)))};
}

DesirableWeightTexts DesirableWeightTextsOf(UnitSystem units, std::uint16_t sex,
                                            std::uint16_t frame, std::uint16_t height) {
  if (units == UnitSystem::Us) return DesirableWeightTextsOf(sex, frame, height);
  return {HeightText(units, height), std::string(FrameWord(frame)),
          std::to_string(RecommendedKilograms(sex, frame, height))};
}

}  // namespace kelvora
