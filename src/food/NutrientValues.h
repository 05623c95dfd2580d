// The five values of a portion, entry, meal or day, with their exact integer arithmetic.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kelvora {

// Nutrient order: the order of the food table's columns, of every list and graph.
enum class Nutrient : std::uint8_t { Weight, Calories, Protein, Carbohydrate, Fat };
inline constexpr Nutrient kNutrients[] = {Nutrient::Weight, Nutrient::Calories, Nutrient::Protein,
                                          Nutrient::Carbohydrate, Nutrient::Fat};
// 0..4, the position in nutrient order (text numbers and table rows count from it).
constexpr int NutrientIndex(Nutrient n) { return static_cast<int>(n); }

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

  std::int32_t& operator[](Nutrient n) {
    switch (n) {
      case Nutrient::Weight:
        return weight;
      case Nutrient::Calories:
        return calories;
      case Nutrient::Protein:
        return protein;
      case Nutrient::Carbohydrate:
        return carbohydrate;
      case Nutrient::Fat:
        break;
    }
    return fat;  // also for a number cast into Nutrient beyond its names
  }
  std::int32_t operator[](Nutrient n) const { return const_cast<NutrientValues&>(*this)[n]; }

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
  // The same share of sums of many values, in 64 bits and without wrapping.
  static std::uint16_t FatPercentOfSums(std::int64_t fat, std::int64_t protein,
                                        std::int64_t carbohydrate, std::int64_t calories);
  std::int16_t ProteinPercent() const;
  std::int16_t CarbohydratePercent() const;  // 100 - protein - fat

  friend bool operator==(const NutrientValues&, const NutrientValues&) = default;
};

}  // namespace kelvora
