// The day window: the meals of one day on the left, the foods to choose from on the right,
// the values of the selected entry, its meal and the day at the bottom.
#pragma once

#include <QPointer>
#include <array>
#include <vector>

#include "framework/DocumentView.h"
#include "day/RynDoc.h"
#include "food/NutrientValues.h"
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

class CRynView : public DocumentView {
  Q_OBJECT
 public:
  explicit CRynView(CRynDoc& document, QWidget* parent = nullptr);
  // Deletes every entry of the day, as the day's window goes.
  ~CRynView() override;

  // Lays the controls out (the first day window of a run maximises itself and measures the
  // layout), fills the selectors and lists and computes the totals.
  void OnInitialUpdate() override;
  QSize LayoutSize() const override;

  // Its own commands and those registered with RegisterViewCommand.
  bool HandlesCommand(int id) const override;
  void OnCommand(int id) override;
  void UpdateCommand(int id, CommandState& state) const override;

  CRynDoc& Document() { return document_; }
  int CurrentMeal() const { return currentMeal_; }
  // The running totals the view keeps, what the printout and the graphs show.
  const std::array<NutrientValues, kMealCount>& MealTotals() const { return mealTotals_; }
  const NutrientValues& DayTotal() const { return dayTotal_; }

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
  void focusInEvent(QFocusEvent* event) override;

 private:
  void CreateControls(const ViewLayout& layout);
  void FillSelectors();
  void ComputeTotals();
  void ShowColumn(int column, const NutrientValues& values);
  void ClearEntryDisplay();
  void ShowAmount(float amount);
  void ShowFatPicture(const NutrientValues& values);
  // Tells screen readers what an edit of the current meal did to entry (None: only the
  // day's calories, as every announcement ends).
  enum class Edit { None, Eaten, Deleted, AmountSet };
  void AnnounceEdit(Edit edit, const CFood& entry);
  static bool AboveFatLevel(const NutrientValues& values);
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
  CMeal& Meal() { return document_.meals[static_cast<std::size_t>(currentMeal_)]; }
  const CMeal& Meal() const { return document_.meals[static_cast<std::size_t>(currentMeal_)]; }

  CRynDoc& document_;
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
  NutrientValues selected_;
  std::array<NutrientValues, kMealCount> mealTotals_;
  NutrientValues dayTotal_;
  // The controls that take the focus, in creation order.
  std::vector<QWidget*> tabStops_;
  bool initialised_ = false;
};

// The day window that last received the focus; null before the first and once it is gone.
CRynView* ActiveDietView();
void SetActiveDietView(CRynView* view);

// Makes the view of a day for the document manager.
DocumentView* MakeDayView(Document& document);

}  // namespace kelvora
