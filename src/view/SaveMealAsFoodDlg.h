// "Save Meal as Food…": a meal of a day saved as a recipe, one serving of it a personal food.
#pragma once

#include <optional>

#include "day/Recipes.h"
#include "framework/TemplateDialog.h"

namespace kelvora {

class Dialogs;

// The food's name, its portion, the servings the meal makes and its cooked weight; below them
// what one serving holds, or why the meal cannot be saved so, as they are typed. OK saves the
// recipe (asking first when one of the name is there, the question saying that the days that
// ate it will count its new values); a meal that cannot be saved keeps the dialog open.
class CSaveMealAsFoodDlg : public TemplateDialog {
  Q_OBJECT
 public:
  // The meal of day, saved as a recipe of the personal food file at personalFoods; its
  // fields filled from like, a recipe that was put into the meal, when given.
  CSaveMealAsFoodDlg(const DayModel& day, int meal, std::filesystem::path personalFoods,
                     Dialogs& dialogs, const Recipe* like, QWidget* parent = nullptr);

  // What OK saved (Added or Replaced), once the dialog is accepted.
  const RecipeSaveResult& Saved() const { return saved_; }

 protected:
  void OnInitDialog() override;
  bool OnOk() override;

 private:
  RecipeRequest Request() const;
  void ShowServing();
  void Refuse(const QString& why);

  RecipeRequest meal_;
  int mealIndex_;
  std::filesystem::path personalFoods_;
  Dialogs& dialogs_;
  std::optional<Recipe> like_;
  RecipeSaveResult saved_;
};

}  // namespace kelvora
