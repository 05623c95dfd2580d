// The day being edited: its six meals, each meal's total and the day total, and the edits
// (eat, delete, set amount) that change them, each telling what it changed or why it did not.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "day/Meal.h"
#include "food/NutrientValues.h"

namespace kelvora {

class DayModel {
 public:
  // What one edit changed: the entry (for a delete, the entry taken out), its values, and the
  // totals of its meal and of the day after the edit.
  struct Change {
    enum class Kind { Inserted, Removed, Changed };
    Kind kind = Kind::Changed;
    int meal = 0;
    std::size_t index = 0;
    CFood entry;
    NutrientValues values;
    NutrientValues mealTotal;
    NutrientValues dayTotal;
  };

  // Why an edit changed nothing.
  enum class Refusal {
    NoSuchEntry,  // the meal has no entry at the index (or, to insert, no place there)
    DayFull,      // the day holds kMaxDayEntries entries, the most its file can hold
  };

  // What an edit did: the change it made, or why it made none.
  class Result {
   public:
    Result(const Change& change) : change_(change) {}
    Result(Refusal refusal) : refusal_(refusal) {}
    explicit operator bool() const { return change_.has_value(); }
    const Change& operator*() const { return *change_; }
    const Change* operator->() const { return &*change_; }
    // Only for a result without a change.
    Refusal Refused() const { return refusal_; }

   private:
    std::optional<Change> change_;
    Refusal refusal_ = Refusal::NoSuchEntry;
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

  // Appends one portion of the food to the meal; refused when the day is full.
  Result Eat(int meal, FoodCode code);
  // Puts entry at index of the meal (what undoing a delete does); refused when index is past
  // the meal's end or the day is full.
  Result Insert(int meal, std::size_t index, CFood entry);
  // Takes entry index out of the meal.
  Result Delete(int meal, std::size_t index);
  // Gives entry index the amount, limited as the amount box limits it.
  Result SetAmount(int meal, std::size_t index, float amount);

 private:
  static std::size_t Slot(int meal) { return static_cast<std::size_t>(meal); }
  // The totals change only by adding and subtracting, with NutrientValues' 32-bit
  // wrap-around, so a running total always equals the sum of its entries.
  Change Added(Change::Kind kind, int meal, std::size_t index, const CFood& entry);
  Change Taken(int meal, std::size_t index, const CFood& entry);

  const FoodBook* foods_;
  Meals meals_;
  std::array<NutrientValues, kMealCount> mealTotals_;
  NutrientValues dayTotal_;
};

}  // namespace kelvora
