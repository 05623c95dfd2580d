// The amount a user types: what the amount box's text stands for.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kelvora {

// The characters of the amount box that count.
inline constexpr std::size_t kAmountTextLength = 4;

// The decimal number at the start of text, whatever the locale: blanks, a sign, digits with
// an optional point and fraction, an optional exponent; reading stops at the first character
// that does not fit, and text without a number gives 0. Hexadecimal numbers and the words
// "inf" and "nan", which the C library's atof also reads, are no numbers here.
double LeadingNumber(std::string_view text);

// The amount the first kAmountTextLength characters of text give: LeadingNumber of them as a
// single-precision value, limited as LimitAmount limits it (no number gives 1).
float AmountFromText(std::string_view text);

// The shortest decimal that reads back as the same float ("1", "2.5", "0.1"): an amount in the
// text files and the clipboard entries of the program.
std::string ExactAmountText(float amount);
// An amount as ExactAmountText writes it: a decimal number (digits, a point, an exponent) that
// is an amount the day keeps, 0.1 to 100 (LimitAmount); nothing for any other text.
std::optional<float> ParseStoredAmount(std::string_view text);

}  // namespace kelvora
