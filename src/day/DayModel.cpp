/*
 * Keeps the day's totals in step with its meals, so that an edit need not sum the whole day again.
 * An edit checks its index, and for a new entry the room left, before it touches anything; it then
 * changes the meal and lets Added or Taken move the meal total and the day total by the entry's
 * values and build the Change. Only Reset sums from the entries. A meal number must be from 0 to
 * kMealCount - 1, since it indexes the arrays directly.
 */
#include "day/DayModel.h"

#include <utility>

#include "day/DayArchive.h"
#include "day/EntryLimit.h"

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

std::size_t DayModel::EntryCount() const { return CountEntries(meals_); }

DayModel::Change DayModel::Added(Change::Kind kind, int meal, std::size_t index,
                                 const CFood& entry) {
  const NutrientValues values = EntryValues(*foods_, entry);
  mealTotals_[Slot(meal)].Add(values);
  dayTotal_.Add(values);
  return {kind, meal, index, entry, values, mealTotals_[Slot(meal)], dayTotal_};
}

DayModel::Change DayModel::Taken(int meal, std::size_t index, const CFood& entry) {
  // The values are worked out anew from the food book, so entry must still have the amount it was
  // added with, and the book the same values for its code; otherwise the totals drift from the
  // entries until the next Reset.
  const NutrientValues values = EntryValues(*foods_, entry);
  mealTotals_[Slot(meal)].Subtract(values);
  dayTotal_.Subtract(values);
  return {Change::Kind::Removed, meal, index, entry, values, mealTotals_[Slot(meal)], dayTotal_};
}

DayModel::Result DayModel::Eat(int meal, FoodCode code) {
  return Insert(meal, Entries(meal).size(), CFood{code, 1.0f});
}

DayModel::Result DayModel::Insert(int meal, std::size_t index, CFood entry) {
  CMeal& entries = meals_[Slot(meal)];
  // An index equal to the size is allowed and appends: a meal of 3 entries takes 0 to 3.
  if (index > entries.size()) return Refusal::NoSuchEntry;
  // A day its file cannot hold could not be saved, nor kept in a recovery record.
  if (!HasRoomForEntries(EntryCount(), 1)) return Refusal::DayFull;
  // Limited before it is stored and added, so the meal, the totals and the Change all have the
  // same amount.
  entry.amount = LimitAmount(entry.amount);
  entries.InsertAt(index, entry);
  return Added(Change::Kind::Inserted, meal, index, entry);
}

DayModel::Result DayModel::Delete(int meal, std::size_t index) {
  CMeal& entries = meals_[Slot(meal)];
  if (index >= entries.size()) return Refusal::NoSuchEntry;
  // A copy, since the entry is gone from the meal by the time Taken needs its code and amount.
  const CFood removed = entries[index];
  entries.RemoveAt(index);
  return Taken(meal, index, removed);
}

DayModel::Result DayModel::SetAmount(int meal, std::size_t index, float amount) {
  CMeal& entries = meals_[Slot(meal)];
  if (index >= entries.size()) return Refusal::NoSuchEntry;
  CFood& entry = entries[index];
  // The old values must go out before the amount changes. With a food of 100 calories going from 1
  // to 2 portions, a day total of 500 falls to 400 here and rises to 600 in Added.
  Taken(meal, index, entry);
  entry.amount = LimitAmount(amount);
  return Added(Change::Kind::Changed, meal, index, entry);
}

}  // namespace kelvora
