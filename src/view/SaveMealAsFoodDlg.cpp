/*
 * Lets the user turn a meal into a recipe with a name, a portion, a number of servings and a
 * cooked weight. The constructor builds a request from the meal once; each edit then combines that
 * request with the boxes and shows the values of one serving, or the reason there are none. OK
 * reads the boxes through the same method, so the preview and the save work from the same input.
 * Only a save that added or replaced a recipe fills the stored result and accepts the dialog.
 */
#include "view/SaveMealAsFoodDlg.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <utility>

#include "base/AsciiText.h"
#include "base/NumberText.h"
#include "day/DayArchive.h"
#include "framework/MessageBox.h"
#include "framework/Texts.h"
#include "ids/ControlIds.h"
#include "ids/StringIds.h"
#include "resources/ViewDialogs.h"

namespace kelvora {
namespace {

using namespace ids;

const char* const kHelpPage = "day.html";
// Typed numbers are read up to this; larger ones are refused as too large all the same.
constexpr std::uint64_t kLargestTyped = 99'999'999;

QString Number(std::int64_t value) { return QString::number(value); }

// The number typed in text; fallback for an empty box.
std::optional<std::int64_t> TypedNumber(const QString& text, std::optional<std::int64_t> fallback) {
  // Blanks are trimmed first, so a box holding nothing but blanks counts as empty. Text without a
  // usable number gives the fallback as well, so a caller cannot tell the two cases apart.
  const std::string typed(TrimBlanks(text.toStdString()));
  if (typed.empty()) return fallback;
  const auto value = DigitsValue(typed, kLargestTyped);
  if (!value) return fallback;
  return static_cast<std::int64_t>(*value);
}

}  // namespace

CSaveMealAsFoodDlg::CSaveMealAsFoodDlg(const DayModel& day, int meal,
                                       std::filesystem::path personalFoods, Dialogs& dialogs,
                                       const Recipe* like, QWidget* parent)
    : TemplateDialog(SaveMealAsFoodTemplate(), parent),
      meal_(RecipeFromMeal(day, meal)),
      mealIndex_(meal),
      personalFoods_(std::move(personalFoods)),
      dialogs_(dialogs) {
  // Copied, because OnInitDialog still reads it after the constructor has returned, when the
  // caller's recipe may be gone.
  if (like != nullptr) like_ = *like;
  setProperty("helpTopic", QString::fromLatin1(kHelpPage));
  // The pattern accepts an empty box, as the cooked weight may be left out. Eight digits reach
  // 99999999 at most, exactly kLargestTyped, so whatever can be typed here is within what
  // TypedNumber reads.
  const QRegularExpression digits(QStringLiteral("[0-9]{0,8}"));
  for (int id : {kCtlRecipeServings, kCtlRecipeCookedWeight}) {
    auto* box = Control<QLineEdit>(id);
    box->setValidator(new QRegularExpressionValidator(digits, box));
    connect(box, &QLineEdit::textChanged, this, [this] { ShowServing(); });
  }
  connect(Control<QLineEdit>(kCtlRecipeName), &QLineEdit::textChanged, this,
          [this] { ShowServing(); });
  connect(Control<QLineEdit>(kCtlRecipePortion), &QLineEdit::textChanged, this,
          [this] { ShowServing(); });
}

void CSaveMealAsFoodDlg::OnInitDialog() {
  const std::size_t count = meal_.ingredients.size();
  SetControlText(kCtlRecipeMealText,
                 LoadText(kStrRecipeMeal)
                     .arg(LoadText(kStrMealNames + mealIndex_),
                          count == 1 ? LoadText(kStrOneEntry) : LoadText(kStrEntries).arg(count),
                          Number(meal_.total.calories)));
  SetControlText(kCtlRecipeName, like_ ? QString::fromStdString(like_->name) : QString());
  SetControlText(kCtlRecipePortion,
                 like_ ? QString::fromStdString(like_->portion) : TrText(kDefaultPortion.data()));
  SetControlText(kCtlRecipeServings, Number(like_ ? like_->servings : 1));
  SetControlText(kCtlRecipeCookedWeight,
                 like_ && like_->cookedWeight ? Number(*like_->cookedWeight) : QString());
  // Called outright, since a line edit set to the text it already holds emits no textChanged; the
  // serving text has to appear even then.
  ShowServing();
  Control(kCtlRecipeName)->setFocus(Qt::OtherFocusReason);
}

RecipeRequest CSaveMealAsFoodDlg::Request() const {
  // Ingredients and total stay as they were when the dialog was built; only the four typed fields
  // are replaced in the copy.
  RecipeRequest request = meal_;
  request.name = ControlText(kCtlRecipeName).toStdString();
  request.portion = ControlText(kCtlRecipePortion).toStdString();
  request.servings =
      static_cast<int>(TypedNumber(ControlText(kCtlRecipeServings), 1).value_or(request.servings));
  // An empty box stays absent here, unlike the servings, where it counts as 1.
  request.cookedWeight = TypedNumber(ControlText(kCtlRecipeCookedWeight), std::nullopt);
  return request;
}

void CSaveMealAsFoodDlg::ShowServing() {
  const RecipeRequest request = Request();
  std::string why;
  const auto serving = ServingValues(request.total, request.servings, request.cookedWeight, &why);
  if (!serving) {
    SetControlText(kCtlRecipeServingText,
                   LoadText(kStrRecipeNotSaved).arg(QString::fromStdString(why)));
    return;
  }
  SetControlText(
      kCtlRecipeServingText,
      LoadText(kStrRecipeServing)
          .arg(Number(serving->weight), Number(serving->calories), Number(serving->protein),
               Number(serving->carbohydrate), Number(serving->fat)));
}

void CSaveMealAsFoodDlg::Refuse(const QString& why) {
  ShowMessage(dialogs_, this, why, MessageButtons::Ok, MessageIcon::Exclamation);
}

bool CSaveMealAsFoodDlg::OnOk() {
  const RecipeRequest request = Request();
  // The first attempt may not replace anything: false makes a recipe of the same name come back as
  // Exists, which leads to the question below.
  RecipeSaveResult result = SaveRecipe(personalFoods_, request, false, kSaveLockWait);
  if (result.status == RecipeSaved::Exists) {
    const QString question =
        LoadText(kStrRecipeExists)
            .arg(QString::fromStdString(result.recipe.name), Number(result.recipe.code));
    if (ShowMessage(dialogs_, this, question, MessageButtons::YesNo) != MessageResult::Yes)
      return false;
    // The same request goes in again, so what is saved is what the boxes held when the question
    // was asked. The new result replaces the old one before the switch, as this attempt can fail
    // too.
    result = SaveRecipe(personalFoods_, request, true, kSaveLockWait);
  }
  switch (result.status) {
    case RecipeSaved::Added:
    case RecipeSaved::Replaced:
      saved_ = std::move(result);
      return true;
    case RecipeSaved::Refused:
      Refuse(LoadText(kStrRecipeNotSaved).arg(QString::fromStdString(result.message)));
      return false;
    case RecipeSaved::Exists:  // saved by another program in between: asked again at OK
    case RecipeSaved::FileFailed:
      // Without a message the dialog just stays open, with the boxes untouched.
      if (!result.message.empty()) Refuse(QString::fromStdString(result.message));
      return false;
  }
  return false;
}

}  // namespace kelvora
