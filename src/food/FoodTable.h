// The built-in food table, its group index and its vocabulary.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "base/Catalogue.h"
#include "food/NutrientValues.h"

namespace kelvora {

// Names a food: 0-907 built-in, 1000 + k line k of the personal food file.
using FoodCode = std::uint16_t;

inline constexpr int kBuiltInFoodCount = 908;
inline constexpr int kFoodGroupCount = 29;
inline constexpr int kMealCount = 6;
inline constexpr int kNutrientCount = 5;
inline constexpr FoodCode kFirstPersonalCode = 1000;

// One portion of a built-in food, in nutrient order.
struct FoodRow {
  std::int16_t weight, calories, protein, carbohydrate, fat;
};

struct FoodGroup {
  std::uint16_t firstCode;
  std::uint16_t count;
};

std::span<const FoodRow, kBuiltInFoodCount> FoodTable();
// The USDA SR food (its NDB number) each built-in food was made from, by code.
std::span<const std::uint32_t, kBuiltInFoodCount> FoodTableSources();

// The text of a code without a food (a personal line that is gone), and what it weighs and
// holds: weight 1, nothing else.
inline constexpr const char* kDeletedFoodText =
    "9999;Food has been deleted from personal database!";
inline constexpr const char* kDeletedFoodName = N_("Food has been deleted from personal database!");
inline NutrientValues DeletedFoodValues() { return {1, 0, 0, 0, 0}; }
std::span<const FoodGroup, kFoodGroupCount> FoodGroupIndex();

// Texts of the vocabulary, by index, in the user's language.
std::string_view MealName(int meal);    // 0..5
std::string_view GroupName(int group);  // 0..28
// The same in English, as kvtool's records and arguments name them in every language.
std::string_view EnglishMealName(int meal);
std::string_view EnglishGroupName(int group);
std::string_view NutrientName(int nutrient);  // 0..4: "Weight" .. "Fat"
std::string_view NutrientShortName(int nutrient);
std::string_view NutrientUnit(int nutrient);
std::string_view NutrientShortUnit(int nutrient);

}  // namespace kelvora
