#include "food/NutrientValues.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace kelvora {
namespace {

using Int32Limits = std::numeric_limits<std::int32_t>;

constexpr std::int32_t kFatKilocaloriesTimesHundred = 900;  // 9 kcal per gram of fat, in percent
constexpr std::int32_t kWholePercent = 100;
constexpr std::uint16_t kAllFromFatPercent = 100;
constexpr std::uint16_t kCappedFatPercent = 99;
constexpr std::uint32_t kLow16Bits = 0xFFFFu;

// Single-precision layout.
constexpr int kFloatFractionBits = 23;
constexpr std::uint32_t kFloatFractionMask = (1u << kFloatFractionBits) - 1;
constexpr std::uint32_t kFloatExponentMask = 0xFFu;
constexpr std::uint32_t kFloatHiddenBit = 1u << kFloatFractionBits;
constexpr int kFloatExponentBias = 127;
constexpr int kUint64Bits = 64;
constexpr int kInt32MagnitudeBits = 31;

// Two's-complement wrap-around as the 32-bit arithmetic of the original machine did it;
// unsigned arithmetic keeps it free of undefined behaviour.
std::int32_t WrappingAdd(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

std::int32_t WrappingSubtract(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

std::int32_t WrappingMultiply(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

// Truncating division; the one overflowing case (minimum / -1) wraps back to the minimum.
std::int32_t WrappingDivide(std::int32_t a, std::int32_t b) {
  if (b == -1) return WrappingSubtract(0, a);
  return a / b;
}

// field * f exactly, truncated toward zero. A product beyond 32 bits saturates at the
// nearest limit; a NaN factor gives 0.
std::int32_t ScaleField(std::int32_t field, float f) {
  if (std::isnan(f) || field == 0) return 0;
  const bool negative = (field < 0) != std::signbit(f);
  const std::int32_t saturated = negative ? Int32Limits::min() : Int32Limits::max();
  if (std::isinf(f)) return saturated;

  // f = mantissa * 2^exponent with an integer mantissa below 2^24.
  const auto bits = std::bit_cast<std::uint32_t>(f);
  const auto biased = static_cast<int>((bits >> kFloatFractionBits) & kFloatExponentMask);
  std::uint64_t mantissa = bits & kFloatFractionMask;
  int exponent = 1 - kFloatExponentBias - kFloatFractionBits;  // subnormal
  if (biased != 0) {
    mantissa |= kFloatHiddenBit;
    exponent = biased - kFloatExponentBias - kFloatFractionBits;
  }
  if (mantissa == 0) return 0;

  // |field| <= 2^31 and mantissa < 2^24: the product needs at most 55 bits.
  const std::uint64_t fieldMagnitude =
      field < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(static_cast<std::int64_t>(field))
                : static_cast<std::uint64_t>(field);
  std::uint64_t magnitude = fieldMagnitude * mantissa;
  if (exponent < 0) {
    // Shifting the magnitude right drops the fraction, i.e. truncates toward zero.
    magnitude = -exponent >= kUint64Bits ? 0 : magnitude >> -exponent;
  } else if (exponent > 0) {
    if (exponent > kInt32MagnitudeBits ||
        magnitude > (std::uint64_t{1} << kInt32MagnitudeBits) >> exponent)
      return saturated;
    magnitude <<= exponent;
  }

  const std::uint64_t limit = negative ? std::uint64_t{1} << kInt32MagnitudeBits
                                       : static_cast<std::uint64_t>(Int32Limits::max());
  if (magnitude > limit) return saturated;
  const auto value = static_cast<std::int64_t>(magnitude);
  return static_cast<std::int32_t>(negative ? -value : value);
}

}  // namespace

NutrientValues& NutrientValues::SetAll(std::int16_t n) {
  weight = calories = protein = carbohydrate = fat = n;
  return *this;
}

NutrientValues& NutrientValues::Add(const NutrientValues& v) {
  for (Nutrient n : kNutrients) (*this)[n] = WrappingAdd((*this)[n], v[n]);
  return *this;
}

NutrientValues& NutrientValues::Subtract(const NutrientValues& v) {
  for (Nutrient n : kNutrients) (*this)[n] = WrappingSubtract((*this)[n], v[n]);
  return *this;
}

NutrientValues NutrientValues::DividedBy(std::uint16_t n) const {
  // Dividing by no days at all leaves the values as they are rather than failing.
  if (n == 0) return *this;
  const auto divisor = static_cast<std::int32_t>(n);  // 1..65535, never negative
  return {weight / divisor, calories / divisor, protein / divisor, carbohydrate / divisor,
          fat / divisor};
}

NutrientValues& NutrientValues::Scale(float f) {
  weight = ScaleField(weight, f);
  calories = ScaleField(calories, f);
  protein = ScaleField(protein, f);
  carbohydrate = ScaleField(carbohydrate, f);
  fat = ScaleField(fat, f);
  return *this;
}

std::uint16_t NutrientValues::FatPercent() const {
  if (fat == 0) return 0;
  if (protein == 0 && carbohydrate == 0) return kAllFromFatPercent;
  if (calories == 0) return kCappedFatPercent;
  const std::int32_t q =
      WrappingDivide(WrappingMultiply(fat, kFatKilocaloriesTimesHundred), calories);
  // A quotient above 16 bits or below zero shows through its low 16 bits, as it always did.
  const auto low = static_cast<std::uint16_t>(static_cast<std::uint32_t>(q) & kLow16Bits);
  return low < kCappedFatPercent + 1 ? low : kCappedFatPercent;
}

std::uint16_t NutrientValues::FatPercentOfSums(std::int64_t fat, std::int64_t protein,
                                               std::int64_t carbohydrate, std::int64_t calories) {
  if (fat == 0) return 0;
  if (protein == 0 && carbohydrate == 0) return kAllFromFatPercent;
  if (calories <= 0 || fat < 0) return kCappedFatPercent;
  const std::int64_t q = fat * kFatKilocaloriesTimesHundred / calories;
  return static_cast<std::uint16_t>(std::min<std::int64_t>(q, kCappedFatPercent));
}

std::int16_t NutrientValues::ProteinPercent() const {
  const std::int32_t fatPercent = FatPercent();
  if (protein == 0) return 0;
  const std::int32_t notFromFat = kWholePercent - fatPercent;
  if (carbohydrate == 0) return static_cast<std::int16_t>(notFromFat);
  // Negative values can cancel to a zero sum of grams: then there is nothing to share.
  const std::int32_t grams = WrappingAdd(protein, carbohydrate);
  if (grams == 0) return 0;
  const std::int32_t q = WrappingDivide(WrappingMultiply(protein, notFromFat), grams);
  return static_cast<std::int16_t>(q);  // low 16 bits
}

std::int16_t NutrientValues::CarbohydratePercent() const {
  // 16-bit result; wraps only for the odd shares of negative values.
  return static_cast<std::int16_t>(kWholePercent - ProteinPercent() - FatPercent());
}

}  // namespace kelvora
