// The day window: the meals of one day on the left, the foods to choose from on the right,
// the values of the selected entry, its meal and the day at the bottom.
#pragma once

#include <QHash>
#include <QPointer>
#include <QScopedValueRollback>
#include <array>
#include <optional>
#include <span>
#include <vector>

#include "day/Recipes.h"
#include "food/NutrientValues.h"
#include "framework/DocumentView.h"
#include "view/DayDocument.h"
#include "view/DayWindows.h"
#include "view/ViewLayout.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kelvora {

class CFatPicture;
class CFoodListBox;
class ValueTable;

// The window listens to its day (DayDocument) and shows each change it is told of, whoever
// made it; it keeps no totals of its own. The edits it asks for, and the steps it undoes and
// redoes, it also shows where they changed the day: their meal, with the entries they put in
// or changed selected (none after a delete).
//
// The meal list takes several entries; with several selected the Food Item column shows their
// sum. Cut, Copy, Paste and Select All act on the meal list's entries, through the system
// clipboard, except in the search and amount boxes, where they act on the text.
class CRynView : public DocumentView {
  Q_OBJECT
 public:
  CRynView(DayDocument& document, DayWindows& windows, QWidget* parent = nullptr);
  ~CRynView() override;

  // The first day window of a run opens maximised; its view measures the layout that every
  // day window of the run keeps.
  bool OpensMaximised() const override;
  // Lays the controls out, fills the selectors and lists and shows the day's totals.
  void OnInitialUpdate() override;
  QSize LayoutSize() const override;
  int ShownPart() const override { return currentMeal_; }
  void ShowPart(int meal) override;

  // Its own commands and those registered with its DayWindows.
  bool HandlesCommand(int id) const override;
  void OnCommand(int id) override;
  void UpdateCommand(int id, CommandState& state) const override;

  DayDocument& Document() { return document_; }
  const DayDocument& Document() const { return document_; }
  const DayWindows& Windows() const { return windows_; }
  // The day with its totals, what the printout and the graphs show.
  const DayModel& Day() const { return document_.Day(); }
  int CurrentMeal() const { return currentMeal_; }

  // The operations behind the commands and controls.
  void EnterSearchMode();
  void EnterGroupsMode();
  void ListPersonalFoods();
  void Search();
  void ListGroup();
  void ShowMeal();
  void ShowEntry();
  void Eat();
  void Delete();
  void ApplyAmount();
  void Cut();
  void Copy();
  void Paste();
  void SelectAll();
  void SaveMealAsFood();
  void ShowRecipes();
  // The personal foods of codes have other names or values now: the food list shows them so.
  void ShowFoodsRewritten(const std::vector<FoodCode>& codes);

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  using LineChange = DayModel::Change::Kind;

  // What the day tells: a change of its model, the changes of a step of several entries, and
  // the whole day read again (the meal and the entries shown stay where they were).
  void ShowChange(const DayModel::Change& change);
  void ShowChanges(std::span<const DayModel::Change> changes, bool many);
  // The lines of the changes in the meal list, in runs.
  void ShowLineChanges(std::span<const DayModel::Change> changes);
  // The meal list's text of code. A meal repeats its foods: texts keeps each one made, for
  // the lines that share it.
  QString EntryText(FoodCode code, QHash<FoodCode, QString>& texts) const;
  void ShowReload();
  // Runs an edit, undo or redo of this window's user: what it changes is shown where it is.
  template <typename Step>
  auto Ask(Step step) {
    const QScopedValueRollback asking(asking_, true);
    return step();
  }

  void CreateControls(const ViewLayout& layout);
  void FillSelectors();
  void ShowColumn(int column, const NutrientValues& values);
  void ClearEntryDisplay();
  void ShowAmount(float amount);
  void ShowFatPicture(const NutrientValues& values);
  bool AboveFatLevel(const NutrientValues& values) const;
  // Tells screen readers what a step did to the day, ending in the day's calories.
  void Announce(LineChange kind, const DayModel::Change& change);
  void AnnounceMany(std::span<const DayModel::Change> changes);
  // "1 entry", "3 entries".
  static QString EntriesText(std::size_t count);
  // The entries selected in the meal list, in order.
  std::vector<CFood> SelectedEntries() const;
  // The selected entries on the clipboard, in the program's form and as plain text; gives
  // them, none when none is selected.
  std::vector<CFood> PutOnClipboard();
  // False, said in a message, when the day has no room for count entries more.
  bool HasRoomFor(std::size_t count);
  // The search or amount box when it has the focus: Cut, Copy, Paste and Select All are its.
  QLineEdit* FocusedTextBox() const;
  // The day by its file, or a new day's title, as messages name it.
  QString DayName() const;
  // The personal food file as a message names it.
  QString FoodFileName() const;
  // A meal entry's line as screen readers describe it: "74 calories. Above the fat warning
  // level."
  QString EntryDescription(int line) const;
  void ChooseFatWarning();
  // Watches control's keys; a control with an id (>= 0) is named by it and takes the focus.
  void Keep(QWidget* control, int id);
  // Dialog-style keys, of the view and of its controls: Tab and Shift+Tab through the
  // visible tab stops, Alt with the underlined letter of a visible button. True when the key
  // was taken.
  bool TakeDialogKey(QEvent* event);
  bool MoveFocus(bool forward);
  QPushButton* ButtonForLetter(QChar letter) const;
  const CMeal& Meal() const { return Day().Entries(currentMeal_); }

  DayDocument& document_;
  DayWindows& windows_;
  int currentMeal_ = 0;
  QComboBox* mealSelector_ = nullptr;
  QComboBox* groupSelector_ = nullptr;
  CFoodListBox* mealList_ = nullptr;
  CFoodListBox* foodList_ = nullptr;
  QPushButton* eatButton_ = nullptr;
  QPushButton* deleteButton_ = nullptr;
  QPushButton* amountButton_ = nullptr;
  QLineEdit* amountBox_ = nullptr;
  QLineEdit* searchBox_ = nullptr;
  QPushButton* searchButton_ = nullptr;
  std::array<QGroupBox*, kTableBoxes> groupBoxes_{};
  CFatPicture* fatPicture_ = nullptr;  // either picture, in their one rectangle
  std::array<QLabel*, kNutrientCount> rowLabels_{};
  std::array<std::array<QLabel*, kValueColumns>, kNutrientCount> valueCells_{};
  std::array<QLabel*, kNutrientCount> unitLabels_{};
  ValueTable* valueTable_ = nullptr;
  // The controls that take the focus, in creation order.
  std::vector<QWidget*> tabStops_;
  bool initialised_ = false;
  bool asking_ = false;  // a step this window asked for is being done
  // What the step of several entries being asked for is told as (a string id), or 0: as
  // what it does, added or deleted.
  int manyNotice_ = 0;
  // The recipe last put into a meal here, and that meal: Save Meal as Food offers its name.
  std::optional<Recipe> putRecipe_;
  int putRecipeMeal_ = -1;
};

}  // namespace kelvora
