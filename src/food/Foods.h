// Text and one-portion values of any food code, built-in or personal.
#pragma once

#include <string>
#include <string_view>

#include "food/FoodTable.h"
#include "food/NutrientValues.h"

namespace kelvora {

class PersonalFoodFile;

// The foods that codes name: the built-in table and the run's personal food file, when it
// has one. The program makes one for the run; days, lists and reports are given it.
class FoodBook {
 public:
  FoodBook() = default;  // the built-in foods alone
  explicit FoodBook(PersonalFoodFile* personal) : personal_(personal) {}

  // Null when there is no personal food file.
  PersonalFoodFile* Personal() const { return personal_; }

  // "code;name (portion)". Personal codes without a line give kDeletedFoodText;
  // 908-999, which no food has but a day file may hold, give "code;Unknown food".
  std::string Text(FoodCode code) const;
  // One portion. Codes without a food give weight 1 and zeros.
  NutrientValues Values(FoodCode code) const;

 private:
  PersonalFoodFile* personal_ = nullptr;
};

// The built-in foods alone, for what knows no personal file.
const FoodBook& BuiltInFoods();

// The leading decimal code of a food text and the display text after its first ";".
int FoodTextCode(std::string_view text);
std::string_view FoodDisplayText(std::string_view text);
// A food text as a window or a printout shows it: that of a code without a food in the user's
// language. Food names stay as they are, and files and kvtool's records keep the English text.
std::string ShownFoodText(std::string text);

}  // namespace kelvora
