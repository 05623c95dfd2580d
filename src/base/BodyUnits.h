// Body weights and heights in US or metric units: exact conversions between the counts each
// is held in, and the texts of tenths.
//
// US weights count whole pounds (the weight log tenths of a pound), US heights whole inches;
// metric weights count tenths of a kilogram, metric heights whole centimetres. A pound is
// 0.45359237 kg and an inch 2.54 cm exactly; every rounded conversion here is exact integer
// arithmetic, half up.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kelvora {

enum class UnitSystem : std::uint8_t { Us, Metric };

inline constexpr double kKilogramsPerPound = 0.45359237;
inline constexpr double kCentimetresPerInch = 2.54;

namespace units_detail {
inline constexpr std::int64_t kMicrogramsPerPound = 453'592'370;  // x 1e-9 kg: 0.45359237 kg
inline constexpr std::int64_t kMicrogramsPerKilogramTenth = 100'000'000;
inline constexpr std::int64_t kHundredthsPerInch = 254;  // of a centimetre
inline constexpr std::int64_t kHundredthsPerCentimetre = 100;

// n / d rounded half up, for n >= 0 and d > 0.
constexpr std::int64_t RoundedQuotient(std::int64_t n, std::int64_t d) {
  return (2 * n + d) / (2 * d);
}
}  // namespace units_detail

// Tenths of a kilogram nearest to whole pounds: 180 lb is 816 (81.6 kg).
constexpr std::int32_t KilogramTenthsOfPounds(std::int32_t pounds) {
  using namespace units_detail;
  return static_cast<std::int32_t>(
      RoundedQuotient(pounds * kMicrogramsPerPound, kMicrogramsPerKilogramTenth));
}
// Whole pounds nearest to tenths of a kilogram: 816 is 180 lb.
constexpr std::int32_t PoundsOfKilogramTenths(std::int32_t tenths) {
  using namespace units_detail;
  return static_cast<std::int32_t>(
      RoundedQuotient(tenths * kMicrogramsPerKilogramTenth, kMicrogramsPerPound));
}
// Tenths of a kilogram nearest to tenths of a pound (the weight log's): 1805 is 819.
constexpr std::int32_t KilogramTenthsOfPoundTenths(std::int32_t poundTenths) {
  using namespace units_detail;
  return static_cast<std::int32_t>(
      RoundedQuotient(poundTenths * kMicrogramsPerPound, 10 * kMicrogramsPerKilogramTenth));
}
// Tenths of a pound nearest to tenths of a kilogram: 819 is 1806.
constexpr std::int32_t PoundTenthsOfKilogramTenths(std::int32_t tenths) {
  using namespace units_detail;
  return static_cast<std::int32_t>(
      RoundedQuotient(10 * tenths * kMicrogramsPerKilogramTenth, kMicrogramsPerPound));
}
// Whole centimetres nearest to whole inches: 70 in is 178 cm, 75 in (190.5) 191.
constexpr std::int32_t CentimetresOfInches(std::int32_t inches) {
  using namespace units_detail;
  return static_cast<std::int32_t>(
      RoundedQuotient(inches * kHundredthsPerInch, kHundredthsPerCentimetre));
}
// Whole inches nearest to whole centimetres: 178 cm is 70 in.
constexpr std::int32_t InchesOfCentimetres(std::int32_t centimetres) {
  using namespace units_detail;
  return static_cast<std::int32_t>(
      RoundedQuotient(centimetres * kHundredthsPerCentimetre, kHundredthsPerInch));
}

// The exact values, for arithmetic that goes on in the other unit.
constexpr double ExactPounds(std::int32_t kilogramTenths) {
  return kilogramTenths / (10 * kKilogramsPerPound);
}
constexpr double ExactInches(std::int32_t centimetres) { return centimetres / kCentimetresPerInch; }

// A body's weight and height as the health tools show them: US whole pounds ("180") and feet
// and inches (5'10"), metric kilograms with one decimal ("81.6") and centimetres ("178 cm").
std::string BodyWeightText(UnitSystem units, std::uint16_t weight);
std::string HeightText(UnitSystem units, std::uint16_t height);

// Tenths with one decimal, always: "81.6", "82.0", "0.5", "-2.3".
std::string TenthsText(std::int32_t tenths);
// A count of tenths nearest to x (half away from zero); x within the 32-bit range.
std::int32_t NearestTenths(double x);

// "81", "81.6", "081.6": digits with at most one decimal after a point (no sign, no blanks,
// nothing after the point but one digit) as tenths, held at limit + 1 when larger (limit below
// INT32_MAX); nothing for any other text.
std::optional<std::int32_t> TenthsValue(std::string_view text, std::int32_t limit);

}  // namespace kelvora
