// The amount a user types: what the amount box's text stands for.
#pragma once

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

}  // namespace kelvora
