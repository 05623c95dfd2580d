#include "food/Foods.h"

#include <algorithm>
#include <climits>

#include "food/PersonalFoodFile.h"
#include "base/StringTable.h"
#include "ids/StringIds.h"

namespace kelvora {
namespace {

constexpr const char* kUnknownFoodName = "Unknown food";
constexpr int kDecimalBase = 10;

PersonalFoodFile* personalFoodFile = nullptr;

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

void SetPersonalFoodFile(PersonalFoodFile* file) { personalFoodFile = file; }
PersonalFoodFile* CurrentPersonalFoodFile() { return personalFoodFile; }

std::string FoodText(FoodCode code) {
  if (code < kBuiltInFoodCount) return std::string(LoadString(ids::kStrFoodTexts + code));
  // Keeps the "code;text" form the lists split, and reads back as the same code.
  if (code < kFirstPersonalCode) return std::to_string(code) + ";" + kUnknownFoodName;
  if (personalFoodFile && personalFoodFile->Names(code)) return personalFoodFile->FoodText(code);
  return kDeletedFoodText;
}

NutrientValues FoodValues(FoodCode code) {
  if (code < kBuiltInFoodCount) {
    const FoodRow& row = FoodTable()[code];
    return {row.weight, row.calories, row.protein, row.carbohydrate, row.fat};
  }
  if (personalFoodFile && personalFoodFile->Names(code)) return personalFoodFile->FoodValues(code);
  return DeletedFoodValues();
}

int FoodTextCode(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // A longer number stops growing just past the limit, so it can neither overflow nor wrap.
  constexpr long long kLimit = static_cast<long long>(INT_MAX) + 1;
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    value = std::min(value * kDecimalBase + (text[i] - '0'), kLimit);
  return static_cast<int>(negative ? -value : std::min(value, kLimit - 1));
}

std::string_view FoodDisplayText(std::string_view text) {
  const std::size_t semicolon = text.find(';');
  return semicolon == std::string_view::npos ? text : text.substr(semicolon + 1);
}

}  // namespace kelvora
