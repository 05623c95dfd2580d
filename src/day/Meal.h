// The entries of a day: six meals in fixed order, each an ordered list of entries, and the
// values of an entry, a meal and a day summed from their foods.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "food/FoodTable.h"
#include "food/Foods.h"
#include "food/NutrientValues.h"

namespace kelvora {

// One food entry: which food and how many of its portions.
struct CFood {
  FoodCode code = 0;
  float amount = 1.0f;
  friend bool operator==(const CFood&, const CFood&) = default;
};

// One meal: its entries in the order they were added.
class CMeal {
 public:
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  const CFood& operator[](std::size_t i) const { return entries_[i]; }
  CFood& operator[](std::size_t i) { return entries_[i]; }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

  void Append(CFood food) { entries_.push_back(food); }
  void InsertAt(std::size_t i, CFood food) {
    entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(i), food);
  }
  void RemoveAt(std::size_t i) {
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
  }
  void Clear() { entries_.clear(); }
  void Reserve(std::size_t n) { entries_.reserve(n); }

  friend bool operator==(const CMeal&, const CMeal&) = default;

 private:
  std::vector<CFood> entries_;
};

using Meals = std::array<CMeal, kMealCount>;

// The entries of all the meals.
std::size_t CountEntries(const Meals& meals);

// The food's values scaled by amount with Scale: each value truncated on its own.
NutrientValues FoodValuesForAmount(const FoodBook& foods, FoodCode code, float amount);
NutrientValues EntryValues(const FoodBook& foods, const CFood& entry);
// Sums of the entries' values with Add's wrap-around. Each food is looked up once per call.
NutrientValues MealTotal(const FoodBook& foods, const CMeal& meal);
NutrientValues DayTotal(const FoodBook& foods, const Meals& meals);

// An amount as the amount box limits it: not a number or not above 0 -> 1,
// at most 0.1 -> 0.1, 100 or more -> 100. Inline: the reader calls it for every entry.
constexpr float LimitAmount(float amount) {
  constexpr float kDefaultAmount = 1.0f;
  constexpr float kSmallestAmount = 0.1f;
  constexpr float kLargestAmount = 100.0f;
  if (!(amount > 0.0f)) return kDefaultAmount;  // also NaN
  if (amount <= kSmallestAmount) return kSmallestAmount;
  if (amount >= kLargestAmount) return kLargestAmount;
  return amount;
}

}  // namespace kelvora
