/*
 * Fills a dialog with the recipes of a book and shows the foods of the current one with a short
 * text about it. Each change of the current row leads to ShowRecipe, which asks Chosen for the
 * recipe and builds the ingredient list and the text anew. Rows and recipes are matched by
 * position alone, so the list has to keep the book's order. The dialog holds both books by
 * reference, and they must outlive it.
 */
#include "view/RecipesDlg.h"

#include <QFileInfo>
#include <QListWidget>
#include <utility>

#include "framework/Texts.h"
#include "ids/ControlIds.h"
#include "ids/StringIds.h"
#include "resources/ViewDialogs.h"

namespace kelvora {
namespace {

using namespace ids;

const char* const kHelpPage = "day.html";
// Significant digits, not decimals: with 'g', 0.33333 shows as 0.3333 and 12.3456 as 12.35.
constexpr int kAmountDigits = 4;

QString Text(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

CRecipesDlg::CRecipesDlg(const RecipeBook& book, const FoodBook& foods, QString foodFile,
                         QWidget* parent)
    : TemplateDialog(RecipesTemplate(), parent),
      book_(book),
      foods_(foods),
      foodFile_(std::move(foodFile)) {
  setProperty("helpTopic", QString::fromLatin1(kHelpPage));
  recipes_ = Control<QListWidget>(kCtlRecipeList);
  ingredients_ = Control<QListWidget>(kCtlRecipeFoods);
  connect(recipes_, &QListWidget::currentRowChanged, this, [this] { ShowRecipe(); });
  connect(recipes_, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
}

void CRecipesDlg::OnInitDialog() {
  for (const Recipe& recipe : book_.Recipes())
    recipes_->addItem(Text(RecipeFoodName(recipe.name, recipe.portion)));
  if (recipes_->count() > 0) recipes_->setCurrentRow(0);
  recipes_->setFocus(Qt::OtherFocusReason);
  // Selecting row 0 has already come here through currentRowChanged; with an empty book no row
  // changes, and this call is what blanks the text.
  ShowRecipe();
}

const Recipe* CRecipesDlg::Chosen() const {
  const int row = recipes_->currentRow();
  // currentRow() is -1 with no current item, which must not reach the cast to an unsigned index.
  if (row < 0 || static_cast<std::size_t>(row) >= book_.Recipes().size()) return nullptr;
  return &book_.Recipes()[static_cast<std::size_t>(row)];
}

void CRecipesDlg::ShowRecipe() {
  ingredients_->clear();
  const Recipe* recipe = Chosen();
  if (recipe == nullptr) {
    SetControlText(kCtlRecipeText, QString());
    return;
  }
  for (const CFood& entry : recipe->ingredients)
    ingredients_->addItem(LoadText(kStrRecipeIngredient)
                              .arg(QString::number(double(entry.amount), 'g', kAmountDigits),
                                   Text(std::string(FoodDisplayText(foods_.Text(entry.code))))));
  // The file by its name alone: a whole path is one word the dialog's text cannot wrap, and
  // a long one ran out of the dialog.
  const std::string problem = RecipeFoodProblem(
      *recipe, foods_, QFileInfo(foodFile_).fileName().toStdString(), TextFor::User);
  // The values are looked up by the recipe's code only when no problem was found; otherwise the
  // problem takes their place in the text.
  QString food;
  if (problem.empty()) {
    const NutrientValues serving = foods_.Values(recipe->code);
    food = LoadText(kStrRecipeFoodLine)
               .arg(Text(RecipeFoodName(recipe->name, recipe->portion)),
                    QString::number(serving.weight), QString::number(serving.calories));
  } else {
    food = LoadText(kStrRecipeFoodProblem).arg(Text(problem));
  }
  const QString makes = recipe->cookedWeight ? LoadText(kStrRecipeMakesCooked)
                                                   .arg(QString::number(recipe->servings),
                                                        QString::number(*recipe->cookedWeight))
                                             : LoadText(kStrRecipeMakes).arg(recipe->servings);
  SetControlText(kCtlRecipeText, food + u'\n' + makes);
}

bool CRecipesDlg::OnOk() { return Chosen() != nullptr; }

}  // namespace kelvora
