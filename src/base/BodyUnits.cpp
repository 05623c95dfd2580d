/*
 * Turns weights and heights held as integer counts into text, and text with at most one decimal
 * back into a count of tenths. Tenths are split and joined with integer arithmetic, so 816 reads
 * "81.6" with no floating-point rounding.
 */
#include "base/BodyUnits.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/AsciiText.h"
#include "base/NumberText.h"

namespace kelvora {
namespace {

constexpr std::int32_t kTenthsPerUnit = 10;

}  // namespace

std::string BodyWeightText(UnitSystem units, std::uint16_t weight) {
  return units == UnitSystem::Us ? IntText(static_cast<std::int16_t>(weight)) : TenthsText(weight);
}

std::string HeightText(UnitSystem units, std::uint16_t height) {
  return units == UnitSystem::Us ? FeetInchesText(height) : std::to_string(height) + " cm";
}

std::string TenthsText(std::int32_t tenths) {
  // The sign is kept apart from the size, because -5 / 10 is 0 and would lose it: -5 gives "-0.5".
  // llabs works in 64 bits, so even the lowest 32-bit value has a positive size.
  const std::int64_t size = std::llabs(tenths);
  std::string text = tenths < 0 ? "-" : "";
  text += std::to_string(size / kTenthsPerUnit) + "." + std::to_string(size % kTenthsPerUnit);
  return text;
}

std::int32_t NearestTenths(double x) {
  return static_cast<std::int32_t>(std::lround(x * kTenthsPerUnit));
}

std::optional<std::int32_t> TenthsValue(std::string_view text, std::int32_t limit) {
  const std::size_t point = text.find('.');
  std::int32_t tenth = 0;
  if (point != std::string_view::npos) {
    if (text.size() != point + 2 || !IsDigit(text.back())) return std::nullopt;
    tenth = text.back() - '0';
  }
  const auto held = static_cast<std::uint64_t>(limit) + 1;
  const auto whole = DigitsValue(text.substr(0, point), held);
  if (!whole) return std::nullopt;
  // With limit 5000, "600.5" makes 6005 and comes back as 5001, which the caller can tell from a
  // valid value.
  const std::uint64_t tenths = *whole * kTenthsPerUnit + static_cast<std::uint64_t>(tenth);
  return static_cast<std::int32_t>(std::min(tenths, held));
}

}  // namespace kelvora
