/*
 * Carries out eating, deleting and changing an amount as undoable steps on one day window. Each
 * constructor only records what the window shows beforehand; the edit itself is in redo(), which a
 * QUndoStack calls on push as well as on repeat. The lines are remembered by index, so the steps
 * must be undone in reverse order for those indexes to fit.
 */
#include "view/DayCommands.h"

#include "base/NumberText.h"

namespace kelvora {
namespace {

int Line(std::size_t index) { return static_cast<int>(index); }

QString AmountText(float amount) { return QString::fromStdString(FloatText(amount)); }

}  // namespace

EatCommand::EatCommand(DayWindow& window, int meal, FoodCode code)
    : window_(window), meal_(meal), code_(code), before_(window.Display()) {
  setText(QStringLiteral("Eat"));
}

void EatCommand::redo() {
  const DayModel::Change change = window_.Model().Eat(meal_, code_);
  // The model picks the line, and undo() needs that index to delete the same one.
  index_ = change.index;
  window_.ShowChange(DayWindow::LineChange::Inserted, change);
  window_.Restore({meal_, Line(index_), QStringLiteral("1.")});
}

void EatCommand::undo() {
  if (auto change = window_.Model().Delete(meal_, index_))
    window_.ShowChange(DayWindow::LineChange::Removed, *change);
  window_.Restore(before_);
}

DeleteCommand::DeleteCommand(DayWindow& window, int meal, std::size_t index)
    : window_(window), meal_(meal), index_(index), before_(window.Display()) {
  setText(QStringLiteral("Delete"));
}

void DeleteCommand::redo() {
  if (auto change = window_.Model().Delete(meal_, index_)) {
    // Kept so that undo() can put the same entry back at its old index.
    removed_ = change->entry;
    window_.ShowChange(DayWindow::LineChange::Removed, *change);
  }
  window_.Restore({meal_, -1, QString()});
}

void DeleteCommand::undo() {
  if (auto change = window_.Model().Insert(meal_, index_, removed_))
    window_.ShowChange(DayWindow::LineChange::Inserted, *change);
  window_.Restore(before_);
}

// The index must name an existing entry, since its amount is read here without a check as the
// value undo() returns to.
AmountCommand::AmountCommand(DayWindow& window, int meal, std::size_t index, float amount)
    : window_(window),
      meal_(meal),
      index_(index),
      amount_(amount),
      previous_(window.Model().Entries(meal)[index].amount),
      before_(window.Display()) {
  setText(QStringLiteral("Amount"));
}

void AmountCommand::redo() {
  if (auto change = window_.Model().SetAmount(meal_, index_, amount_)) {
    window_.ShowChange(DayWindow::LineChange::Changed, *change);
    // The box shows the amount as it was kept, not what was typed.
    window_.Restore({meal_, Line(index_), AmountText(change->entry.amount)});
  }
}

void AmountCommand::undo() {
  if (auto change = window_.Model().SetAmount(meal_, index_, previous_))
    window_.ShowChange(DayWindow::LineChange::Changed, *change);
  window_.Restore(before_);
}

}  // namespace kelvora
