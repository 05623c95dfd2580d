// Number texts shown in windows and printouts, and the unit conversions of the body mass index.
#pragma once

#include <cstdint>
#include <string>

namespace kelvora {

std::string IntText(std::int16_t n);
std::string LongText(std::int32_t n);
// Four significant digits, half up on the exact value: "1.", "12.75", "5.e-002"; "nan", "inf".
std::string FloatText(float x);
// "0.0", ".0", "4.6", "-4.6"; from 10.0 on the truncated whole number ("9" for 9.96).
std::string OneDecimalText(double x);
std::string FeetInchesText(std::uint16_t inches);  // 66 -> 5'6"

float PoundsToKilograms(std::uint16_t pounds);
float InchesToMetres(std::uint16_t inches);

}  // namespace kelvora
