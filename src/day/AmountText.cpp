#include "day/AmountText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "day/Meal.h"

namespace kelvora {
namespace {

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) {
  return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool StartsWithWord(std::string_view text, std::string_view word) {
  if (text.size() < word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i)
    if (Lower(text[i]) != word[i]) return false;
  return true;
}

// The length of the digits (of the given kind) with an optional point and fraction at the
// start of text, and whether any digit was seen.
std::size_t Mantissa(std::string_view text, bool hex, bool& anyDigit) {
  const auto digit = [hex](char c) { return hex ? IsHexDigit(c) : IsDigit(c); };
  std::size_t i = 0;
  anyDigit = false;
  while (i < text.size() && digit(text[i])) ++i, anyDigit = true;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && digit(text[i])) ++i, anyDigit = true;
  }
  return i;
}

// The length of an exponent (marker, sign, digits) at the start of text, or 0 without one.
std::size_t Exponent(std::string_view text, char marker) {
  if (text.empty() || Lower(text[0]) != marker) return 0;
  std::size_t i = 1;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  const std::size_t digits = i;
  while (i < text.size() && IsDigit(text[i])) ++i;
  return i > digits ? i : 0;
}

double Parse(std::string_view text, std::chars_format format) {
  double value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value, format);
  // Out of range: from_chars leaves the value; atof gives infinity or zero.
  if (result.ec == std::errc::result_out_of_range) {
    const bool tiny = text.find_first_of("123456789") == std::string_view::npos ||
                      text.find("e-") != std::string_view::npos ||
                      text.find("p-") != std::string_view::npos;
    return tiny ? 0.0 : std::numeric_limits<double>::infinity();
  }
  return value;
}

}  // namespace

double LeadingNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const std::string_view rest = text.substr(i);
  const auto sign = [negative](double v) { return negative ? -v : v; };

  if (StartsWithWord(rest, "inf")) return sign(std::numeric_limits<double>::infinity());
  if (StartsWithWord(rest, "nan")) return sign(std::numeric_limits<double>::quiet_NaN());

  bool anyDigit = false;
  if (rest.size() > 2 && rest[0] == '0' && Lower(rest[1]) == 'x') {
    const std::string_view hex = rest.substr(2);
    std::size_t length = Mantissa(hex, true, anyDigit);
    if (anyDigit) {
      length += Exponent(hex.substr(length), 'p');
      return sign(Parse(hex.substr(0, length), std::chars_format::hex));
    }
    // "0x" without hexadecimal digits reads as the 0 before the x.
    return sign(0.0);
  }
  std::size_t length = Mantissa(rest, false, anyDigit);
  if (!anyDigit) return sign(0.0);
  length += Exponent(rest.substr(length), 'e');
  std::string number(rest.substr(0, length));
  // from_chars wants a digit before the point.
  if (number.front() == '.') number.insert(number.begin(), '0');
  return sign(Parse(number, std::chars_format::general));
}

float AmountFromText(std::string_view text) {
  const double number = LeadingNumber(text.substr(0, kAmountTextLength));
  return LimitAmount(static_cast<float>(number));
}

}  // namespace kelvora
