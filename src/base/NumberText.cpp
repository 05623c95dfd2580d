#include "base/NumberText.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <limits>
#include <vector>

namespace kelvora {
namespace {

constexpr int kSignificantDigits = 4;       // FloatText
constexpr std::size_t kExponentDigits = 3;  // "5.e-002"
constexpr int kOneDecimal = 1;              // OneDecimalText
constexpr int kDecimalBase = 10;
constexpr char kHalfDigit = '5';
constexpr std::uint16_t kInchesPerFoot = 12;

constexpr double kGramsPerPound = 453.592;
constexpr double kKilogramsPerGram = 0.001;
constexpr double kCentimetresPerInch = 2.54;
constexpr float kMetresPerCentimetre = 0.01f;  // the single-precision constant, widened on use

// Largest powers of 2 and 5 by which a decimal digit plus carry still fits 64 bits.
constexpr int kDoublingChunk = 32;
constexpr int kFivefoldChunk = 13;
constexpr std::uint64_t kFive = 5;
constexpr std::uint64_t kFivePowerChunk = 1220703125;  // 5^13

// The exact decimal value of a finite binary floating-point number |x|:
// |x| = 0.digits * 10^point, digits without leading or trailing zeros (empty for zero).
// point is the count of digits before the decimal point in plain notation: 1 for 1..9.99,
// 0 for 0.1..0.999, -1 for 0.01..0.0999.
struct ExactDecimal {
  std::string digits;
  int point = 0;
};

// Multiplies a little-endian decimal digit vector by factor.
void MultiplyDigits(std::vector<std::uint8_t>& digits, std::uint64_t factor) {
  std::uint64_t carry = 0;
  for (std::uint8_t& digit : digits) {
    const std::uint64_t product = digit * factor + carry;
    digit = static_cast<std::uint8_t>(product % kDecimalBase);
    carry = product / kDecimalBase;
  }
  for (; carry != 0; carry /= kDecimalBase)
    digits.push_back(static_cast<std::uint8_t>(carry % kDecimalBase));
}

template <typename Float>
ExactDecimal Expand(Float x) {
  ExactDecimal result;
  x = std::fabs(x);
  if (x == 0) return result;

  // |x| = mantissa * 2^exponent with an integer mantissa of the type's full precision.
  int binaryExponent = 0;
  const Float fraction = std::frexp(x, &binaryExponent);
  constexpr int kMantissaBits = std::numeric_limits<Float>::digits;
  auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, kMantissaBits));
  int exponent = binaryExponent - kMantissaBits;
  for (; (mantissa & 1) == 0; mantissa >>= 1) ++exponent;

  std::vector<std::uint8_t> digits;
  for (; mantissa != 0; mantissa /= kDecimalBase)
    digits.push_back(static_cast<std::uint8_t>(mantissa % kDecimalBase));
  int scale = 0;  // the value is the digits times 10^-scale
  if (exponent >= 0) {
    for (int left = exponent; left > 0; left -= kDoublingChunk)
      MultiplyDigits(digits, std::uint64_t{1} << std::min(left, kDoublingChunk));
  } else {
    // m * 2^-k = m * 5^k / 10^k
    scale = -exponent;
    int left = scale;
    for (; left >= kFivefoldChunk; left -= kFivefoldChunk) MultiplyDigits(digits, kFivePowerChunk);
    std::uint64_t rest = 1;
    for (; left > 0; --left) rest *= kFive;
    MultiplyDigits(digits, rest);
  }

  std::size_t lowest = 0;
  while (digits[lowest] == 0) ++lowest;
  result.digits.reserve(digits.size() - lowest);
  for (std::size_t i = digits.size(); i > lowest; --i)
    result.digits.push_back(static_cast<char>('0' + digits[i - 1]));
  result.point = static_cast<int>(digits.size()) - scale;
  return result;
}

// 0.digits * 10^keep rounded half up to a whole number, as decimal digits without leading zeros.
// A carry gives one digit more than keep.
std::string RoundHalfUp(const ExactDecimal& value, int keep) {
  if (keep < 0) return "0";
  const auto kept = static_cast<std::size_t>(keep);
  std::string rounded = value.digits.substr(0, kept);
  rounded.resize(kept, '0');
  if (kept < value.digits.size() && value.digits[kept] >= kHalfDigit) {
    std::size_t i = rounded.size();
    for (; i > 0 && rounded[i - 1] == '9'; --i) rounded[i - 1] = '0';
    if (i == 0)
      rounded.insert(rounded.begin(), '1');
    else
      ++rounded[i - 1];
  }
  const std::size_t first = rounded.find_first_not_of('0');
  return first == std::string::npos ? "0" : rounded.substr(first);
}

std::string WithoutTrailingZeros(std::string decimals) {
  decimals.erase(decimals.find_last_not_of('0') + 1);
  return decimals;
}

template <typename Float>
bool NotFinite(Float x, std::string& text) {
  if (std::isnan(x))
    text = "nan";
  else if (std::isinf(x))
    text = x < 0 ? "-inf" : "inf";
  else
    return false;
  return true;
}

}  // namespace

std::string IntText(std::int16_t n) { return std::to_string(n); }

std::string LongText(std::int32_t n) { return std::to_string(n); }

std::string FloatText(float x) {
  std::string text;
  if (NotFinite(x, text)) return text;
  if (x < 0) text = "-";

  const ExactDecimal value = Expand(x);
  const int point = value.digits.empty() ? 0 : value.point;  // taken before rounding
  std::string rounded = RoundHalfUp(value, kSignificantDigits);

  if (point < 0 || point > kSignificantDigits) {
    int exponent = point - 1;
    if (rounded.size() > static_cast<std::size_t>(kSignificantDigits)) {
      // 9.9996 became 10.000: the mantissa stays one digit.
      rounded.pop_back();
      ++exponent;
    }
    text += rounded.front();
    text += '.';
    text += WithoutTrailingZeros(rounded.substr(1));
    text += 'e';
    text += exponent < 0 ? '-' : '+';
    std::string digits = std::to_string(std::abs(exponent));
    if (digits.size() < kExponentDigits) digits.insert(0, kExponentDigits - digits.size(), '0');
    text += digits;
    return text;
  }

  // Fixed notation; a carry (9999.5 -> 10000) simply adds a digit before the point.
  const auto decimals = static_cast<std::size_t>(kSignificantDigits - point);
  if (rounded.size() <= decimals) rounded.insert(0, decimals + 1 - rounded.size(), '0');
  const std::size_t whole = rounded.size() - decimals;
  text += rounded.substr(0, whole);
  if (decimals > 0) {
    text += '.';
    text += WithoutTrailingZeros(rounded.substr(whole));
  }
  return text;
}

std::string OneDecimalText(double x) {
  std::string text;
  if (NotFinite(x, text)) return text;
  if (x == 0) return "0.0";

  const ExactDecimal value = Expand(x);
  const std::string tenths = RoundHalfUp(value, value.point + kOneDecimal);
  if (tenths == "0") return ".0";  // below 0.05: nothing to show but the decimal
  // A negative value (a projected weight can fall below zero) keeps its sign.
  if (x < 0) text = "-";
  switch (tenths.size()) {
    case 1:
      return text + "0." + tenths;
    case 2:
      return text + tenths.front() + "." + tenths.back();
    default: {
      // From 10.0 on the whole number, truncated: 9.96 shows as 9. The digits come from the
      // exact value, so a value beyond 32 bits still shows its whole number.
      std::string whole = value.digits.substr(0, static_cast<std::size_t>(value.point));
      whole.resize(static_cast<std::size_t>(value.point), '0');
      return text + whole;
    }
  }
}

std::string FeetInchesText(std::uint16_t inches) {
  return IntText(static_cast<std::int16_t>(inches / kInchesPerFoot)) + "'" +
         IntText(static_cast<std::int16_t>(inches % kInchesPerFoot)) + "\"";
}

float PoundsToKilograms(std::uint16_t pounds) {
  return static_cast<float>(static_cast<double>(pounds) * kGramsPerPound * kKilogramsPerGram);
}

float InchesToMetres(std::uint16_t inches) {
  return static_cast<float>(static_cast<double>(inches) * kCentimetresPerInch *
                            static_cast<double>(kMetresPerCentimetre));
}

}  // namespace kelvora
