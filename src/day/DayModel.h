// The day being edited: its six meals, each meal's total and the day total, and the edits
// (eat, delete, set amount) that change them, each telling what it changed.
#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "day/Meal.h"
#include "food/NutrientValues.h"

namespace kelvora {

class DayModel {
 public:
  // What one edit changed: the entry (for a delete, the entry taken out), its values, and the
  // totals of its meal and of the day after the edit.
  struct Change {
    int meal = 0;
    std::size_t index = 0;
    CFood entry;
    NutrientValues values;
    NutrientValues mealTotal;
    NutrientValues dayTotal;
  };

  // foods name the day's codes; they outlive the model.
  explicit DayModel(const FoodBook& foods, Meals meals = {});

  const FoodBook& Foods() const { return *foods_; }

  // Replaces the whole day (a day read from its file) and sums its totals afresh.
  void Reset(Meals meals);

  const Meals& AllMeals() const { return meals_; }
  const CMeal& Entries(int meal) const { return meals_[Slot(meal)]; }
  const NutrientValues& MealTotal(int meal) const { return mealTotals_[Slot(meal)]; }
  const std::array<NutrientValues, kMealCount>& MealTotals() const { return mealTotals_; }
  const NutrientValues& DayTotal() const { return dayTotal_; }
  std::size_t EntryCount() const;

  // Appends one portion of the food to the meal.
  Change Eat(int meal, FoodCode code);
  // Puts entry back at index of the meal (what undoing a delete does); nothing when index is
  // past the meal's end.
  std::optional<Change> Insert(int meal, std::size_t index, CFood entry);
  // Takes entry index out of the meal; nothing when the meal has no such entry.
  std::optional<Change> Delete(int meal, std::size_t index);
  // Gives entry index the amount, limited as the amount box limits it.
  std::optional<Change> SetAmount(int meal, std::size_t index, float amount);

 private:
  static std::size_t Slot(int meal) { return static_cast<std::size_t>(meal); }
  // The totals change only by adding and subtracting, with NutrientValues' 32-bit
  // wrap-around, so a running total always equals the sum of its entries.
  Change Added(int meal, std::size_t index, const CFood& entry);
  Change Taken(int meal, std::size_t index, const CFood& entry);

  const FoodBook* foods_;
  Meals meals_;
  std::array<NutrientValues, kMealCount> mealTotals_;
  NutrientValues dayTotal_;
};

}  // namespace kelvora
