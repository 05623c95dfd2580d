// The amount a user types: what the amount box's text stands for.
#pragma once

#include <string_view>

namespace kelvora {

// The characters of the amount box that count.
inline constexpr std::size_t kAmountTextLength = 4;

// The number at the start of text as the C library's atof reads it, whatever the locale:
// blanks, a sign, decimal digits with a fraction and an exponent, or hexadecimal digits
// after "0x", or "inf" and "nan"; text without a number gives 0.
double LeadingNumber(std::string_view text);

// The amount the first kAmountTextLength characters of text give: LeadingNumber of them as a
// single-precision value, limited as LimitAmount limits it (no number gives 1).
float AmountFromText(std::string_view text);

}  // namespace kelvora
