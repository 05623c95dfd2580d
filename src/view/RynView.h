// The day window: the meals of one day on the left, the foods to choose from on the right,
// the values of the selected entry, its meal and the day at the bottom.
#pragma once

#include <QPointer>
#include <array>
#include <vector>

#include "day/RynDoc.h"
#include "food/NutrientValues.h"
#include "framework/DocumentView.h"
#include "view/DayCommands.h"
#include "view/DayWindows.h"
#include "view/ViewLayout.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QUndoStack;

namespace kelvora {

class CFatPicture;
class CFoodListBox;
class ValueTable;

// Every edit of the day is a step on the window's undo stack; the day's modified flag follows
// the stack (undone back to where it was saved, the day is unmodified again).
class CRynView : public DocumentView, private DayWindow {
  Q_OBJECT
 public:
  CRynView(CRynDoc& document, DayWindows& windows, QWidget* parent = nullptr);
  ~CRynView() override;

  // The first day window of a run opens maximised; its view measures the layout that every
  // day window of the run keeps.
  bool OpensMaximised() const override;
  // Lays the controls out, fills the selectors and lists and shows the day's totals.
  void OnInitialUpdate() override;
  QSize LayoutSize() const override;
  // The day read again: the meal and the entry shown stay where they were.
  void OnReloaded() override;
  int ShownPart() const override { return currentMeal_; }
  void ShowPart(int meal) override;

  // Its own commands and those registered with its DayWindows.
  bool HandlesCommand(int id) const override;
  void OnCommand(int id) override;
  void UpdateCommand(int id, CommandState& state) const override;
  void OnSaved() override;

  CRynDoc& Document() { return document_; }
  const DayWindows& Windows() const { return windows_; }
  // The day with its totals, what the printout and the graphs show.
  const DayModel& Day() const { return document_.Day(); }
  int CurrentMeal() const { return currentMeal_; }
  QUndoStack& UndoStack() const { return *undoStack_; }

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

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  DayModel& Model() override { return document_.Day(); }
  DayDisplay Display() const override;
  void ShowChange(LineChange kind, const DayModel::Change& change) override;
  void Restore(const DayDisplay& display) override;

  void CreateControls(const ViewLayout& layout);
  void FillSelectors();
  void ShowColumn(int column, const NutrientValues& values);
  void ClearEntryDisplay();
  void ShowAmount(float amount);
  void ShowFatPicture(const NutrientValues& values);
  bool AboveFatLevel(const NutrientValues& values) const;
  // Tells screen readers what a step did to the day, ending in the day's calories.
  void Announce(LineChange kind, const DayModel::Change& change);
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

  CRynDoc& document_;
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
  QUndoStack* undoStack_ = nullptr;
  // The controls that take the focus, in creation order.
  std::vector<QWidget*> tabStops_;
  bool initialised_ = false;
};

}  // namespace kelvora
