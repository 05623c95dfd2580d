// The edits of a day window as undoable steps: each changes the day through its model, and
// its undo puts back both the day and what the window showed before the step.
#pragma once

#include <QString>
#include <QUndoCommand>
#include <cstddef>

#include "day/DayModel.h"

namespace kelvora {

// What a day window shows around its entries: the meal, its selected line (-1 for none; a
// selected line shows its entry's values and fat picture) and the amount box.
struct DayDisplay {
  int meal = 0;
  int selection = -1;
  QString amountText;
};

// What the steps need of the window that shows the day.
class DayWindow {
 public:
  enum class LineChange { Inserted, Removed, Changed };

  virtual DayModel& Model() = 0;
  virtual DayDisplay Display() const = 0;
  // The model made change: show its line (when its meal is shown) and the totals.
  virtual void ShowChange(LineChange kind, const DayModel::Change& change) = 0;
  // Shows the meal, selection and amount box of display.
  virtual void Restore(const DayDisplay& display) = 0;

 protected:
  ~DayWindow() = default;
};

class EatCommand : public QUndoCommand {
 public:
  EatCommand(DayWindow& window, int meal, FoodCode code);
  void redo() override;
  void undo() override;

 private:
  DayWindow& window_;
  int meal_;
  FoodCode code_;
  std::size_t index_ = 0;
  DayDisplay before_;
};

class DeleteCommand : public QUndoCommand {
 public:
  DeleteCommand(DayWindow& window, int meal, std::size_t index);
  void redo() override;
  void undo() override;

 private:
  DayWindow& window_;
  int meal_;
  std::size_t index_;
  CFood removed_;
  DayDisplay before_;
};

class AmountCommand : public QUndoCommand {
 public:
  AmountCommand(DayWindow& window, int meal, std::size_t index, float amount);
  void redo() override;
  void undo() override;

 private:
  DayWindow& window_;
  int meal_;
  std::size_t index_;
  float amount_;
  float previous_;
  DayDisplay before_;
};

}  // namespace kelvora
