/*
 * Keeps the running totals of a day's meals and of the day in step with edits to its entries.
 * Reset sums everything from the entries; after that an edit changes a meal's list and moves both
 * totals through Added or Taken, which recompute the values of the entry they are given. The
 * Change handed back carries the totals as they stand after the edit.
 */
#include "day/DayModel.h"

#include <utility>

namespace kelvora {

DayModel::DayModel(const FoodBook& foods, Meals meals) : foods_(&foods) { Reset(std::move(meals)); }

void DayModel::Reset(Meals meals) {
  meals_ = std::move(meals);
  dayTotal_ = NutrientValues();
  for (std::size_t m = 0; m < meals_.size(); ++m) {
    mealTotals_[m] = kelvora::MealTotal(*foods_, meals_[m]);
    dayTotal_.Add(mealTotals_[m]);
  }
}

std::size_t DayModel::EntryCount() const {
  std::size_t count = 0;
  for (const CMeal& meal : meals_) count += meal.size();
  return count;
}

DayModel::Change DayModel::Added(int meal, std::size_t index, const CFood& entry) {
  const NutrientValues values = EntryValues(*foods_, entry);
  mealTotals_[Slot(meal)].Add(values);
  dayTotal_.Add(values);
  return {meal, index, entry, values, mealTotals_[Slot(meal)], dayTotal_};
}

DayModel::Change DayModel::Taken(int meal, std::size_t index, const CFood& entry) {
  const NutrientValues values = EntryValues(*foods_, entry);
  mealTotals_[Slot(meal)].Subtract(values);
  dayTotal_.Subtract(values);
  return {meal, index, entry, values, mealTotals_[Slot(meal)], dayTotal_};
}

DayModel::Change DayModel::Eat(int meal, FoodCode code) {
  CMeal& entries = meals_[Slot(meal)];
  const CFood entry{code, 1.0f};
  entries.Append(entry);
  return Added(meal, entries.size() - 1, entry);
}

std::optional<DayModel::Change> DayModel::Insert(int meal, std::size_t index, CFood entry) {
  CMeal& entries = meals_[Slot(meal)];
  // An index equal to the size appends: in a meal of 3 entries, 3 puts the entry last and 4 is
  // refused.
  if (index > entries.size()) return std::nullopt;
  entry.amount = LimitAmount(entry.amount);
  entries.InsertAt(index, entry);
  return Added(meal, index, entry);
}

std::optional<DayModel::Change> DayModel::Delete(int meal, std::size_t index) {
  CMeal& entries = meals_[Slot(meal)];
  if (index >= entries.size()) return std::nullopt;
  // Copied before the removal, because Taken still needs the entry's food and amount to subtract
  // its values.
  const CFood removed = entries[index];
  entries.RemoveAt(index);
  return Taken(meal, index, removed);
}

std::optional<DayModel::Change> DayModel::SetAmount(int meal, std::size_t index, float amount) {
  CMeal& entries = meals_[Slot(meal)];
  if (index >= entries.size()) return std::nullopt;
  CFood& entry = entries[index];
  // Must run while entry still holds the old amount, from which Taken works out what to subtract.
  // Going from 2 to 250 takes off the values for 2 and adds those for 100, the limited amount.
  Taken(meal, index, entry);
  entry.amount = LimitAmount(amount);
  return Added(meal, index, entry);
}

}  // namespace kelvora
