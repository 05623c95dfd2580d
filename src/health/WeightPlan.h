// The weight control plan: the average of saved days against the calories that keep the
// current weight, projected as pounds lost or gained.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/BodyUnits.h"
#include "base/Catalogue.h"
#include "food/NutrientValues.h"

namespace kelvora {

// The words of the projection, in English as kvtool prints them; the dialog and the printout
// show them translated.
inline constexpr std::string_view kLoseWord = N_("LOSE");
inline constexpr std::string_view kGainWord = N_("GAIN");

// Calories a day that keep weight at activity: weight x (50 + 4 x activity) / 5, the
// fraction dropped. Inputs outside the plan's ranges (100..400 pounds, activity 1..10) are
// moved into them, so the result lies between 1080 and 7200.
std::uint16_t MaintenanceCalories(std::uint16_t weight, std::uint16_t activity);
// The weight in units: metric in tenths of a kilogram (moved into 45.0..181.5 kg), taken as
// the exact pounds it weighs, the fraction dropped from the calories only.
std::uint16_t MaintenanceCalories(UnitSystem units, std::uint16_t weight, std::uint16_t activity);

// The days of a plan, in the order they were added. Each entry keeps the totals it was added
// with, and removing it takes away exactly those: a day file changed or deleted in between
// cannot leave its difference in the sum. The sum has 64-bit fields, so it never wraps and
// the average of any days is the true one.
class WeightPlan {
 public:
  void Add(const NutrientValues& day);
  // Removes entry index (from 0); false, and nothing changed, when there is no such entry.
  bool RemoveAt(std::size_t index);

  std::size_t Count() const { return days_.size(); }
  // Field by field, in nutrient order.
  const std::array<std::int64_t, 5>& Sum() const { return sum_; }
  // The totals of the day last added or removed.
  const NutrientValues& LastDay() const { return lastDay_; }
  // Each field of the sum divided by the count, truncated toward zero; zeros while empty.
  const NutrientValues& Average() const { return average_; }
  // FatPercent of the average; 0 while empty.
  std::uint16_t FatPercent() const { return fatPercent_; }

  friend bool operator==(const WeightPlan&, const WeightPlan&) = default;

 private:
  void Update();

  std::vector<NutrientValues> days_;
  std::array<std::int64_t, 5> sum_{};
  NutrientValues lastDay_;
  NutrientValues average_;
  std::uint16_t fatPercent_ = 0;
};

struct PlanProjection {
  UnitSystem units = UnitSystem::Us;  // of the weights below
  std::uint16_t maintenance = 0;
  // Maintenance minus the average calories; 0 while the plan is empty. 64 bits: an average
  // of any size gives the balance's true sign.
  std::int64_t balance = 0;
  bool gain = false;  // balance below 0
  // Pounds, from 3200 calories a pound, or the kilograms they weigh.
  double weekly = 0;
  double monthly = 0;
  double quarterly = 0;
  double projected = 0;  // the weight after the plan's days
};

// Weight, activity and days outside the plan's ranges (days 7..365) are moved into them.
PlanProjection ProjectPlan(const WeightPlan& plan, std::uint16_t weight, std::uint16_t activity,
                           std::uint16_t days);
// The weight in units (metric: tenths of a kilogram).
PlanProjection ProjectPlan(const WeightPlan& plan, UnitSystem units, std::uint16_t weight,
                           std::uint16_t activity, std::uint16_t days);
// weight - (balance x days) / 3200, the quotient truncated toward zero; it can fall below 0.
double ProjectedWeight(std::uint16_t weight, std::int64_t balance, std::uint16_t days);
// Metric: kilograms, the pounds of the balance converted exactly, nothing truncated.
double ProjectedWeight(UnitSystem units, std::uint16_t weight, std::int64_t balance,
                       std::uint16_t days);
// The projected weight as the dialog shows it: "171", "9.5", "-23".
std::string ProjectedWeightText(std::uint16_t weight, std::int64_t balance, std::uint16_t days);
// Metric: kilograms with one decimal, "77.3".
std::string ProjectedWeightText(UnitSystem units, std::uint16_t weight, std::int64_t balance,
                                std::uint16_t days);
// A weight of the projection in units: US as OneDecimalText ("171"), metric with one decimal
// ("77.3").
std::string PlanWeightText(UnitSystem units, double weight);

// The dialog's texts. While the plan is empty, entries is "0", the others are empty and
// change holds nothing: the word shown before stays.
struct PlanTexts {
  std::string maintenance;
  std::string entries;
  std::string averageCalories;
  std::string averageFat;  // the number alone: the dialog's "%" stands beside it
  std::optional<std::string_view> change;
  std::string weekly;
  std::string monthly;
  std::string quarterly;
  std::string projected;
};
PlanTexts TextsOf(const WeightPlan& plan, const PlanProjection& projection);

}  // namespace kelvora
