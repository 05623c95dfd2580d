/*
 * Keeps a running sum and average of the days in a plan and turns the gap between maintenance
 * calories and that average into a weight forecast. Add and RemoveAt adjust the sum and then call
 * Update, which refreshes the average and fat percentage; ProjectPlan takes its balance from that
 * average, and TextsOf formats the result. US weights come in as whole pounds and metric ones as
 * tenths of a kilogram, so a weight must travel with its matching UnitSystem.
 */
#include "health/WeightPlan.h"

#include <cstdlib>

#include "base/NumberText.h"
#include "health/InputRanges.h"

namespace kelvora {
namespace {

// Calories per pound are 54 / 5 = 10.8 at activity 1 and 90 / 5 = 18 at activity 10.
constexpr std::uint32_t kBaseFactor = 50;
constexpr std::uint32_t kFactorPerActivity = 4;
constexpr std::uint32_t kFactorDivisor = 5;

constexpr std::int64_t kCaloriesPerPound = 3200;
constexpr double kPoundsPerCalorie = 0.0003125;  // 1 / 3200
constexpr double kDaysPerWeek = 7;
constexpr double kDaysPerMonth = 30;
constexpr double kDaysPerQuarter = 90;

std::uint16_t PlanWeight(std::uint16_t weight) { return kPlanWeightRange.MoveInto(weight); }

}  // namespace

std::uint16_t MaintenanceCalories(std::uint16_t weight, std::uint16_t activity) {
  const std::uint32_t w = PlanWeight(weight);
  // The single division comes last so that only the final fraction is lost: 101 pounds at activity
  // 1 give 5454 / 5 = 1090, while dividing 54 by 5 first would give 1010.
  const std::uint32_t level = kActivityRange.MoveInto(activity);
  // 400 x 90 passes the signed 16-bit range on the way to 7200.
  return static_cast<std::uint16_t>(w * (kBaseFactor + kFactorPerActivity * level) /
                                    kFactorDivisor);
}

std::uint16_t MaintenanceCalories(UnitSystem units, std::uint16_t weight, std::uint16_t activity) {
  if (units == UnitSystem::Us) return MaintenanceCalories(weight, activity);
  using namespace units_detail;
  // Working in micrograms keeps the conversion in integers, and the product needs 64 bits: 70.0 kg
  // at activity 5 is 700 tenths and gives 2160 calories.
  const std::int64_t tenths = kPlanWeightKg.range.MoveInto(weight);
  const std::int64_t level = kActivityRange.MoveInto(activity);
  return static_cast<std::uint16_t>(tenths * kMicrogramsPerKilogramTenth *
                                    (kBaseFactor + kFactorPerActivity * level) /
                                    (kMicrogramsPerPound * kFactorDivisor));
}

void WeightPlan::Add(const NutrientValues& day) {
  days_.push_back(day);
  for (Nutrient n : kNutrients) sum_[static_cast<std::size_t>(NutrientIndex(n))] += day[n];
  lastDay_ = day;
  Update();
}

bool WeightPlan::RemoveAt(std::size_t index) {
  if (index >= days_.size()) return false;
  // The copy has to come before erase, since the subtraction below still needs the removed totals.
  lastDay_ = days_[index];
  days_.erase(days_.begin() + static_cast<std::ptrdiff_t>(index));
  for (Nutrient n : kNutrients) sum_[static_cast<std::size_t>(NutrientIndex(n))] -= lastDay_[n];
  Update();
  return true;
}

void WeightPlan::Update() {
  average_ = NutrientValues{};
  fatPercent_ = 0;
  if (days_.empty()) return;
  // A signed count keeps the division signed; an unsigned 64-bit one would turn a negative sum
  // into a huge positive number.
  const auto count = static_cast<std::int64_t>(days_.size());
  // The mean of 32-bit values fits 32 bits; the division truncates toward zero.
  for (Nutrient n : kNutrients)
    average_[n] =
        static_cast<std::int32_t>(sum_[static_cast<std::size_t>(NutrientIndex(n))] / count);
  fatPercent_ = average_.FatPercent();
}

double ProjectedWeight(std::uint16_t weight, std::int64_t balance, std::uint16_t days) {
  const std::int64_t d = kPlanDaysRange.MoveInto(days);
  // The division is done in integers, so the result is whole pounds: 180 pounds, balance 500 and
  // 30 days give 15000 / 3200 = 4, hence 176; balance -500 gives 184.
  return static_cast<double>(PlanWeight(weight) - balance * d / kCaloriesPerPound);
}

double ProjectedWeight(UnitSystem units, std::uint16_t weight, std::int64_t balance,
                       std::uint16_t days) {
  if (units == UnitSystem::Us) return ProjectedWeight(weight, balance, days);
  const std::int64_t d = kPlanDaysRange.MoveInto(days);
  const double kilograms = kPlanWeightKg.range.MoveInto(weight) / 10.0;
  // For 80.0 kg, balance 500 and 30 days, 4.6875 pounds become about 2.13 kg, leaving about 77.87.
  return kilograms - static_cast<double>(balance * d) * kPoundsPerCalorie * kKilogramsPerPound;
}

std::string ProjectedWeightText(std::uint16_t weight, std::int64_t balance, std::uint16_t days) {
  return OneDecimalText(ProjectedWeight(weight, balance, days));
}

std::string ProjectedWeightText(UnitSystem units, std::uint16_t weight, std::int64_t balance,
                                std::uint16_t days) {
  return PlanWeightText(units, ProjectedWeight(units, weight, balance, days));
}

std::string PlanWeightText(UnitSystem units, double weight) {
  return units == UnitSystem::Us ? OneDecimalText(weight) : TenthsText(NearestTenths(weight));
}

PlanProjection ProjectPlan(const WeightPlan& plan, std::uint16_t weight, std::uint16_t activity,
                           std::uint16_t days) {
  return ProjectPlan(plan, UnitSystem::Us, weight, activity, days);
}

PlanProjection ProjectPlan(const WeightPlan& plan, UnitSystem units, std::uint16_t weight,
                           std::uint16_t activity, std::uint16_t days) {
  PlanProjection p;
  p.units = units;
  p.maintenance = MaintenanceCalories(units, weight, activity);
  if (plan.Count() > 0) {
    p.balance = std::int64_t{p.maintenance} - plan.Average().calories;
    p.gain = p.balance < 0;
    // The rates are magnitudes and gain alone carries the direction: a balance of -500 gives
    // 1.09375 pounds a week with gain set.
    const auto b = static_cast<double>(std::llabs(p.balance));
    p.weekly = b * kDaysPerWeek * kPoundsPerCalorie;
    p.monthly = b * kDaysPerMonth * kPoundsPerCalorie;
    p.quarterly = b * kDaysPerQuarter * kPoundsPerCalorie;
    if (units == UnitSystem::Metric) {
      p.weekly *= kKilogramsPerPound;
      p.monthly *= kKilogramsPerPound;
      p.quarterly *= kKilogramsPerPound;
    }
  }
  // This takes the signed balance, so a surplus raises the weight; an empty plan has balance 0 and
  // projects the weight as moved into range.
  p.projected = ProjectedWeight(units, weight, p.balance, days);
  return p;
}

PlanTexts TextsOf(const WeightPlan& plan, const PlanProjection& projection) {
  PlanTexts t;
  // Maintenance depends on weight and activity, not on saved days, so its text is filled even for
  // an empty plan.
  t.maintenance = IntText(static_cast<std::int16_t>(projection.maintenance));
  t.entries = std::to_string(plan.Count());
  if (plan.Count() == 0) return t;
  t.averageCalories = LongText(plan.Average().calories);
  t.averageFat = IntText(static_cast<std::int16_t>(plan.FatPercent()));
  t.change = projection.gain ? kGainWord : kLoseWord;
  t.weekly = OneDecimalText(projection.weekly);
  t.monthly = OneDecimalText(projection.monthly);
  t.quarterly = OneDecimalText(projection.quarterly);
  t.projected = PlanWeightText(projection.units, projection.projected);
  return t;
}

}  // namespace kelvora
