// Reading kvtool's arguments: food codes, meals, groups, amounts and entry indices.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "food/FoodTable.h"

namespace kelvora::cli {

// Decimal digits only, 0 to 65535.
std::optional<FoodCode> ParseFoodCode(std::string_view text);
// 0 to 5, or a meal name in any case ("breakfast", "snack - morning").
std::optional<int> ParseMeal(std::string_view text);
// 0 to 28, or a group name in any case.
std::optional<int> ParseGroup(std::string_view text);
// A decimal number ("2", "0.5", ".5", "1e-1"), not yet limited; nothing for any other text.
// A number too large for a float gives infinity, a positive one too small the smallest float,
// so that the amount box's limits still apply to them.
std::optional<float> ParseAmount(std::string_view text);
// Decimal digits only; a number beyond the range of the type gives its largest value.
std::optional<std::uint64_t> ParseIndex(std::string_view text);

}  // namespace kelvora::cli
