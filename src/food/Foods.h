// Text and one-portion values of any food code, built-in or personal.
#pragma once

#include <string>
#include <string_view>

#include "food/FoodTable.h"
#include "food/NutrientValues.h"

namespace kelvora {

class PersonalFoodFile;

// The personal food file the lookups read; null when the program has none.
void SetPersonalFoodFile(PersonalFoodFile* file);
PersonalFoodFile* CurrentPersonalFoodFile();

// "code;name (portion)". Personal codes without a line give kDeletedFoodText;
// 908-999, which no food has but a day file may hold, give "code;Unknown food".
std::string FoodText(FoodCode code);
// One portion. Codes without a food give weight 1 and zeros.
NutrientValues FoodValues(FoodCode code);

// The leading decimal code of a food text and the display text after its first ";".
int FoodTextCode(std::string_view text);
std::string_view FoodDisplayText(std::string_view text);

}  // namespace kelvora
