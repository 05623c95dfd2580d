// The body mass index calculator and the values of its comparison graph.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/BodyUnits.h"
#include "base/Catalogue.h"

namespace kelvora {

// Sex as the "BMI" settings store it: the other way round from the desirable weight's.
inline constexpr std::uint16_t kBmiFemale = 0;
inline constexpr std::uint16_t kBmiMale = 1;

// Kilograms over the square of the metres, in single precision. Any weight and height are
// taken as they are: the weight spin can pass its bounds by less than one step (47, 403).
float BodyMassIndex(std::uint16_t pounds, std::uint16_t inches);
// In units: metric from tenths of a kilogram and centimetres, in double precision, rounded to
// single precision once.
float BodyMassIndex(UnitSystem units, std::uint16_t weight, std::uint16_t height);
// Four significant digits: "25.83".
std::string BmiText(float bmi);

struct BmiComparison {
  float average;
  float overweight;
  float obese;
};
// The row of sex (a sex other than 0 is male).
BmiComparison ComparisonValues(std::uint16_t sex);

// The graph's points, in this order, and the values it is given for them.
inline constexpr std::array<std::string_view, 4> kBmiGraphLabels = {N_("Average"), N_("Overweight"),
                                                                    N_("Obese"), N_("You")};
std::array<float, 4> BmiGraphData(std::uint16_t sex, float bmi);

}  // namespace kelvora
