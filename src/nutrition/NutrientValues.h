// The five values of a portion, entry, meal or day, with their exact integer arithmetic.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kelvora {

class NutrientValues {
 public:
  // Nutrient order: the order of the food table's columns, of every list and graph.
  std::int32_t weight = 0;        // grams
  std::int32_t calories = 0;      // kilocalories
  std::int32_t protein = 0;       // grams
  std::int32_t carbohydrate = 0;  // grams
  std::int32_t fat = 0;           // grams

  NutrientValues() = default;
  NutrientValues(std::int32_t w, std::int32_t kcal, std::int32_t p, std::int32_t c, std::int32_t f)
      : weight(w), calories(kcal), protein(p), carbohydrate(c), fat(f) {}

  // Nutrient indices, in nutrient order.
  static constexpr std::size_t kWeight = 0;
  static constexpr std::size_t kCalories = 1;
  static constexpr std::size_t kProtein = 2;
  static constexpr std::size_t kCarbohydrate = 3;
  static constexpr std::size_t kFat = 4;

  // Field by nutrient index 0..4; another index throws std::out_of_range.
  std::int32_t& operator[](std::size_t nutrient);
  std::int32_t operator[](std::size_t nutrient) const;

  NutrientValues& SetAll(std::int16_t n);
  // Sums and differences wrap as 32-bit two's complement.
  NutrientValues& Add(const NutrientValues& v);
  NutrientValues& Subtract(const NutrientValues& v);
  // Each field / n, truncated toward zero; n = 0 gives an unchanged copy.
  NutrientValues DividedBy(std::uint16_t n) const;
  // Each field times the exact single-precision f, truncated toward zero; a product beyond
  // 32 bits saturates, a NaN factor gives 0.
  NutrientValues& Scale(float f);

  std::uint16_t FatPercent() const;  // 0..100
  std::int16_t ProteinPercent() const;
  std::int16_t CarbohydratePercent() const;  // 100 - protein - fat

  friend bool operator==(const NutrientValues&, const NutrientValues&) = default;
};

}  // namespace kelvora
