/*
 * Computes the body mass index from US or metric input and pairs it with the comparison values for
 * a sex. US input takes the single-precision path, metric input a double-precision one.
 */
#include "health/BodyMassIndex.h"

#include "base/NumberText.h"

namespace kelvora {
namespace {

constexpr BmiComparison kMale = {24.3f, 27.8f, 31.1f};
constexpr BmiComparison kFemale = {23.1f, 27.3f, 32.3f};

}  // namespace

float BodyMassIndex(std::uint16_t pounds, std::uint16_t inches) {
  const float kilograms = PoundsToKilograms(pounds);
  const float metres = InchesToMetres(inches);
  // The square is rounded to single precision before the division.
  const float square = metres * metres;
  return kilograms / square;
}

float BodyMassIndex(UnitSystem units, std::uint16_t weight, std::uint16_t height) {
  if (units == UnitSystem::Us) return BodyMassIndex(weight, height);
  // kilograms / metres^2 = (tenths / 10) / (centimetres / 100)^2
  constexpr double kScale = 1000;
  const double centimetres = height;
  // The scale is 100 squared over 10: 700 tenths at 175 centimetres give 700000 / 30625, about
  // 22.86.
  return static_cast<float>(weight * kScale / (centimetres * centimetres));
}

std::string BmiText(float bmi) { return FloatText(bmi); }

BmiComparison ComparisonValues(std::uint16_t sex) { return sex != kBmiFemale ? kMale : kFemale; }

std::array<float, 4> BmiGraphData(std::uint16_t sex, float bmi) {
  const BmiComparison row = ComparisonValues(sex);
  // The order must match kBmiGraphLabels, which names these points by position.
  return {row.average, row.overweight, row.obese, bmi};
}

}  // namespace kelvora
