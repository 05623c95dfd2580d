// Number texts shown in windows and printouts, and the unit conversions of the body mass index.
#pragma once

#include <cstdint>
#include <string>

namespace kelvora {

std::string IntText(std::int16_t n);
std::string LongText(std::int32_t n);
std::string FloatText(float x);          // four significant digits: "1.", "12.75", "5.e-002"
std::string OneDecimalText(double x);    // "0.0", ".0", "4.6", from 10 on the whole number
std::string FeetInchesText(std::uint16_t inches);  // 66 -> 5'6"

float PoundsToKilograms(std::uint16_t pounds);
float InchesToMetres(std::uint16_t inches);

}  // namespace kelvora
