/*
 * Turns food codes into texts and one-portion values, and reads the code back out of a text.
 * Built-in codes are answered from the compiled tables, codes from 1000 on by the personal file if
 * it has the line, and the rest by fixed fallbacks.
 */
#include "food/Foods.h"

#include <algorithm>
#include <climits>

#include "base/AsciiText.h"
#include "base/Catalogue.h"
#include "base/StringTable.h"
#include "food/PersonalFoodFile.h"
#include "ids/StringIds.h"

namespace kelvora {
namespace {

constexpr const char* kUnknownFoodName = "Unknown food";

}  // namespace

const FoodBook& BuiltInFoods() {
  static const FoodBook foods;
  return foods;
}

std::string FoodBook::Text(FoodCode code) const {
  if (code < kBuiltInFoodCount) return std::string(LoadString(ids::kStrFoodTexts + code));
  // Keeps the "code;text" form the lists split, and reads back as the same code.
  if (code < kFirstPersonalCode) return std::to_string(code) + ";" + kUnknownFoodName;
  if (personal_ && personal_->Names(code)) return personal_->FoodText(code);
  return kDeletedFoodText;
}

NutrientValues FoodBook::Values(FoodCode code) const {
  if (code < kBuiltInFoodCount) {
    const FoodRow& row = FoodTable()[code];
    return {row.weight, row.calories, row.protein, row.carbohydrate, row.fat};
  }
  // Codes 908 to 999 need no case of their own: Names is false below 1000, so they get weight 1
  // and zeros.
  if (personal_ && personal_->Names(code)) return personal_->FoodValues(code);
  return DeletedFoodValues();
}

int FoodTextCode(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // As strtol with atoi's cast: a longer number is held at INT_MIN or INT_MAX.
  const auto value = static_cast<long long>(ReadLeadingDigits(text.substr(i), INT_MAX).value);
  return static_cast<int>(negative ? -value : std::min<long long>(value, INT_MAX));
}

std::string ShownFoodText(std::string text) {
  // The whole text must match, so a personal food that merely has this name under its own code
  // stays as it is.
  if (text != kDeletedFoodText) return text;
  return std::to_string(FoodTextCode(text)) + ';' + std::string(Tr(kDeletedFoodName));
}

std::string_view FoodDisplayText(std::string_view text) {
  // Only the first semicolon splits: "1002;Tea; green" gives "Tea; green". The result points into
  // text, which must outlive it.
  const std::size_t semicolon = text.find(';');
  return semicolon == std::string_view::npos ? text : text.substr(semicolon + 1);
}

}  // namespace kelvora
