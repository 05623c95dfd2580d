#include "day/Meal.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <new>
#include <unordered_map>

#include "food/Foods.h"

namespace kelvora {
namespace {

// Within these bounds a value times an amount is exact in double precision (15 + 24
// significant bits) and its magnitude stays below 2^31, so truncating the double product
// is exactly what Scale does. Anything else goes through Scale itself.
constexpr std::int32_t kQuickValueLimit = 32767;
constexpr float kQuickAmountLimit = 65536.0f;

bool QuickValue(std::int32_t v) { return v >= -kQuickValueLimit && v <= kQuickValueLimit; }

std::int32_t Times(std::int32_t v, double amount) {
  return static_cast<std::int32_t>(static_cast<double>(v) * amount);
}

// Kept apart so that the quick path stays small enough to inline.
[[gnu::noinline]] NutrientValues ScaledSlowly(NutrientValues values, float amount) {
  return values.Scale(amount);
}

inline NutrientValues Scaled(const NutrientValues& values, float amount) {
  if (!(std::fabs(amount) <= kQuickAmountLimit) || !QuickValue(values.weight) ||
      !QuickValue(values.calories) || !QuickValue(values.protein) ||
      !QuickValue(values.carbohydrate) || !QuickValue(values.fat))
    return ScaledSlowly(values, amount);
  const double a = amount;
  return {Times(values.weight, a), Times(values.calories, a), Times(values.protein, a),
          Times(values.carbohydrate, a), Times(values.fat, a)};
}

std::uint32_t Bits(std::int32_t v) { return static_cast<std::uint32_t>(v); }

// The portion of each food met while totalling, looked up once: days repeat their foods,
// and a personal food's lookup reads its file.
class PortionCache {
 public:
  explicit PortionCache(const FoodBook& foods) : foods_(foods) {}

  struct Portion {
    NutrientValues values;
    bool quick = false;  // all values within kQuickValueLimit
  };

  const Portion& Get(FoodCode code) {
    if (code < kBuiltInFoodCount) {
      Portion& portion = builtIn_[code];
      if (!known_[code]) {
        Fill(portion, code);
        known_[code] = true;
      }
      return portion;
    }
    try {
      const auto [it, added] = others_.try_emplace(code);
      if (added) Fill(it->second, code);
      return it->second;
    } catch (const std::bad_alloc&) {
      Fill(spare_, code);
      return spare_;
    }
  }

 private:
  void Fill(Portion& portion, FoodCode code) const {
    const NutrientValues v = foods_.Values(code);
    portion.values = v;
    portion.quick = QuickValue(v.weight) && QuickValue(v.calories) && QuickValue(v.protein) &&
                    QuickValue(v.carbohydrate) && QuickValue(v.fat);
  }

  const FoodBook& foods_;
  std::array<bool, kBuiltInFoodCount> known_{};
  std::array<Portion, kBuiltInFoodCount> builtIn_;
  std::unordered_map<FoodCode, Portion> others_;
  Portion spare_;
};

NutrientValues Total(const CMeal& meal, PortionCache& portions) {
  // Add's 32-bit wrap-around, in registers: a day file can hold 32764 entries.
  std::uint32_t weight = 0, calories = 0, protein = 0, carbohydrate = 0, fat = 0;
  for (const CFood& entry : meal) {
    const PortionCache::Portion& portion = portions.Get(entry.code);
    if (portion.quick && std::fabs(entry.amount) <= kQuickAmountLimit) {
      const double a = entry.amount;
      const NutrientValues& v = portion.values;
      weight += Bits(Times(v.weight, a));
      calories += Bits(Times(v.calories, a));
      protein += Bits(Times(v.protein, a));
      carbohydrate += Bits(Times(v.carbohydrate, a));
      fat += Bits(Times(v.fat, a));
    } else {
      const NutrientValues v = ScaledSlowly(portion.values, entry.amount);
      weight += Bits(v.weight);
      calories += Bits(v.calories);
      protein += Bits(v.protein);
      carbohydrate += Bits(v.carbohydrate);
      fat += Bits(v.fat);
    }
  }
  return {static_cast<std::int32_t>(weight), static_cast<std::int32_t>(calories),
          static_cast<std::int32_t>(protein), static_cast<std::int32_t>(carbohydrate),
          static_cast<std::int32_t>(fat)};
}

}  // namespace

NutrientValues FoodValuesForAmount(const FoodBook& foods, FoodCode code, float amount) {
  return Scaled(foods.Values(code), amount);
}

NutrientValues EntryValues(const FoodBook& foods, const CFood& entry) {
  return FoodValuesForAmount(foods, entry.code, entry.amount);
}

NutrientValues MealTotal(const FoodBook& foods, const CMeal& meal) {
  PortionCache portions(foods);
  return Total(meal, portions);
}

std::size_t CountEntries(const Meals& meals) {
  std::size_t count = 0;
  for (const CMeal& meal : meals) count += meal.size();
  return count;
}

NutrientValues DayTotal(const FoodBook& foods, const Meals& meals) {
  PortionCache portions(foods);
  NutrientValues total;
  for (const CMeal& meal : meals) total.Add(Total(meal, portions));
  return total;
}

}  // namespace kelvora
