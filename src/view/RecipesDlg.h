// "Recipes…": the recipes of the personal food file with their foods, one of them to put
// into the current meal.
#pragma once

#include "day/Recipes.h"
#include "framework/TemplateDialog.h"

class QListWidget;

namespace kelvora {

// The recipes in the order of their file; the one chosen shows its foods and amounts, what a
// serving of its food holds now and how many servings it makes. "&Put into Meal" (or a
// double click, or Enter) closes the dialog with that recipe chosen.
class CRecipesDlg : public TemplateDialog {
  Q_OBJECT
 public:
  // foods name the recipes' foods; foodFile names the personal food file in what is said of a
  // recipe whose food is not there.
  CRecipesDlg(const RecipeBook& book, const FoodBook& foods, QString foodFile,
              QWidget* parent = nullptr);

  // The recipe chosen, or null.
  const Recipe* Chosen() const;

 protected:
  void OnInitDialog() override;
  bool OnOk() override;

 private:
  void ShowRecipe();

  const RecipeBook& book_;
  const FoodBook& foods_;
  QString foodFile_;
  QListWidget* recipes_ = nullptr;
  QListWidget* ingredients_ = nullptr;
};

}  // namespace kelvora
