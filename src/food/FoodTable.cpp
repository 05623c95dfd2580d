/*
 * Builds the food, group and source tables into constant arrays and hands them out as fixed-size
 * spans. A food's code is its position in both the rows and the sources, so the two must keep the
 * same order. Names and units come from the string table, by index from the first id of their
 * kind.
 */
#include "food/FoodTable.h"

#include "base/StringTable.h"
#include "ids/StringIds.h"

namespace kelvora {
namespace {

constexpr FoodRow kFoodRows[] = {
#include "food/tables/FoodValues.inc"
};

constexpr FoodGroup kFoodGroups[] = {
#include "food/tables/FoodGroups.inc"
};

constexpr std::uint32_t kFoodSources[] = {
#include "food/tables/FoodSources.inc"
};

// Array lengths come from the included rows: one too many or too few stops the build.
static_assert(std::size(kFoodRows) == kBuiltInFoodCount);
static_assert(std::size(kFoodSources) == kBuiltInFoodCount);
static_assert(std::size(kFoodGroups) == kFoodGroupCount);

}  // namespace

std::span<const FoodRow, kBuiltInFoodCount> FoodTable() { return std::span(kFoodRows); }
std::span<const std::uint32_t, kBuiltInFoodCount> FoodTableSources() {
  return std::span(kFoodSources);
}
std::span<const FoodGroup, kFoodGroupCount> FoodGroupIndex() { return std::span(kFoodGroups); }

// The index is not checked here: 6 would ask for the id after the last meal name.
std::string_view MealName(int meal) { return LoadString(ids::kStrMealNames + meal); }
std::string_view GroupName(int group) { return LoadString(ids::kStrGroupNames + group); }
std::string_view EnglishMealName(int meal) { return EnglishString(ids::kStrMealNames + meal); }
std::string_view EnglishGroupName(int group) { return EnglishString(ids::kStrGroupNames + group); }
std::string_view NutrientName(int n) { return LoadString(ids::kStrNutrientNames + n); }
std::string_view NutrientShortName(int n) { return LoadString(ids::kStrNutrientShortNames + n); }
std::string_view NutrientUnit(int n) { return LoadString(ids::kStrNutrientUnits + n); }
std::string_view NutrientShortUnit(int n) { return LoadString(ids::kStrNutrientShortUnits + n); }

}  // namespace kelvora
