#include "day/AmountText.h"

#include <charconv>
#include <iterator>
#include <limits>
#include <string_view>

#include "base/AsciiText.h"
#include "day/Meal.h"

namespace kelvora {

double LeadingNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const std::string_view rest = text.substr(i);
  // A number begins with a digit or a point and a digit; from_chars alone would also read
  // "inf" and "nan".
  const bool number = !rest.empty() &&
                      (IsDigit(rest[0]) || (rest[0] == '.' && rest.size() > 1 && IsDigit(rest[1])));
  if (!number) return 0.0;
  double value = 0;
  const char* end = rest.data() + rest.size();
  const auto [read, error] = std::from_chars(rest.data(), end, value, std::chars_format::general);
  if (error == std::errc::result_out_of_range) {
    // from_chars leaves the value; atof gives zero for a tiny number, else infinity.
    const std::string_view digits(rest.data(), static_cast<std::size_t>(read - rest.data()));
    const bool tiny =
        digits.find("e-") != std::string_view::npos || digits.find("E-") != std::string_view::npos;
    value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
  }
  return negative ? -value : value;
}

float AmountFromText(std::string_view text) {
  const double number = LeadingNumber(text.substr(0, kAmountTextLength));
  return LimitAmount(static_cast<float>(number));
}

std::string ExactAmountText(float amount) {
  char buffer[32];
  const auto result = std::to_chars(std::begin(buffer), std::end(buffer), amount);
  return std::string(buffer, result.ptr);
}

std::optional<float> ParseStoredAmount(std::string_view text) {
  // A digit or a point first: from_chars would also read "inf" and "nan".
  if (text.empty() || !(IsDigit(text[0]) || text[0] == '.')) return std::nullopt;
  float amount = 0;
  const char* end = text.data() + text.size();
  const auto [read, error] = std::from_chars(text.data(), end, amount, std::chars_format::general);
  if (error != std::errc() || read != end || LimitAmount(amount) != amount) return std::nullopt;
  return amount;
}

}  // namespace kelvora
