// The day as the program edits it: the day document with its undo stack, each edit one step
// on it, and the signals its windows listen to.
#pragma once

#include <QObject>
#include <QUndoStack>
#include <cstddef>
#include <functional>
#include <span>
#include <vector>

#include "day/RynDoc.h"

namespace kelvora {

// Every change of the day's model comes to its listeners as the model's Change (an edit, or
// a step undone or redone), the changes of a step of several entries together, a day read
// anew as reloaded, and the modified flag as modifiedChanged. A day window is one listener; another
// window of the same day, a review of days or a paste from another day listen the same way, and
// none keeps a state of the day.
//
// The modified flag is the undo stack's clean state: a day saved, or undone back to where it
// was saved, is unmodified. A day marked modified (a restored one) stays so however far it is
// undone.
class DayDocument : public QObject, public CRynDoc {
  Q_OBJECT
 public:
  // foods name the day's codes; they outlive the document.
  explicit DayDocument(const FoodBook& foods);
  ~DayDocument() override;

  // Each edit that changes the day is one step on the undo stack, named "Eat", "Delete" or
  // "Amount"; a refused one is no step and tells nobody.
  DayModel::Result Eat(int meal, FoodCode code);
  DayModel::Result Delete(int meal, std::size_t index);
  DayModel::Result SetAmount(int meal, std::size_t index, float amount);
  // Several entries in one step named name: entries added at the end of meal (a paste, a
  // recipe's foods), or the entries at indices of meal taken out (in any order, each once).
  // Refused, no step and nobody told, when the day has no room for them all, an index names
  // no entry, or there are none: false.
  bool AddEntries(int meal, std::span<const CFood> entries, const QString& name);
  bool DeleteEntries(int meal, std::vector<std::size_t> indices, const QString& name);

  QUndoStack& UndoStack() { return undo_; }
  const QUndoStack& UndoStack() const { return undo_; }

  bool IsModified() const override;
  // false: the day as it is now is the saved one; true: unsaved until it is saved.
  void SetModified(bool modified) override;

  // The day read from its file or bytes: its steps were steps of the day before, and go.
  FileError Load(const std::filesystem::path& path) override;
  FileError Decode(std::span<const std::uint8_t> bytes) override;
  // The foods its codes name have changed (personal foods added while the program runs): the
  // totals are summed anew; the day and its steps stay.
  void Retotal();

 signals:
  // The model made change; the undo stack has not moved yet.
  void changed(const kelvora::DayModel::Change& change);
  // The model made changes, all in one meal, in this order: a step of several entries.
  void changedMany(const std::vector<kelvora::DayModel::Change>& changes);
  // The whole day was read anew (its file changed on disk); its undo history is gone.
  void reloaded();
  // The totals were summed anew (Retotal); the entries are the same.
  void retotalled();
  void modifiedChanged(bool modified);
  // After each step done, undone or redone, and when a reload empties the history, with the
  // modified flag as it left it: what the day's recovery record follows.
  void edited();

 private:
  template <typename Result>
  class Step;
  using Edit = std::function<DayModel::Result(DayModel& day)>;
  // done was made by an edit just now: tells it and pushes the step that redoes and undoes
  // it.
  DayModel::Result Push(const QString& name, const DayModel::Result& done, Edit redo, Edit undo);
  // Tells the listeners what an edit, or a step done or undone, changed.
  void Tell(const DayModel::Result& result);
  void Tell(const std::vector<DayModel::Change>& changes);
  void Replaced();

  QUndoStack undo_;
};

}  // namespace kelvora
