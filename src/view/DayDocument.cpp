/*
 * Runs every edit the same way: the model is changed first, the listeners are told, and then a
 * step holding a redo and an undo closure is pushed on the undo stack. Undoing or redoing runs one
 * of those closures on the model and tells the result through the same signals. The closures
 * remember positions in a meal, so they are valid only while the day changes in stack order;
 * reading a new day therefore clears the stack.
 */
#include "view/DayDocument.h"

#include <algorithm>
#include <utility>

#include "day/EntryBatch.h"
#include "framework/Texts.h"

namespace kelvora {

// One edit on the undo stack: of one entry (Result) or of several (their Changes). It is made
// after its edit was done and told, so its first redo (QUndoStack::push's) does nothing.
template <typename Result>
class DayDocument::Step : public QUndoCommand {
 public:
  using Edit = std::function<Result(DayModel& day)>;
  Step(DayDocument& day, const QString& name, Edit redo, Edit undo)
      : day_(day), redo_(std::move(redo)), undo_(std::move(undo)) {
    setText(name);
  }
  void redo() override {
    if (std::exchange(first_, false)) return;
    // Result picks the Tell overload: a step of one entry emits changed, a step of several emits
    // changedMany.
    day_.Tell(redo_(day_.Day()));
  }
  void undo() override { day_.Tell(undo_(day_.Day())); }

 private:
  DayDocument& day_;
  Edit redo_;
  Edit undo_;
  bool first_ = true;
};

DayDocument::DayDocument(const FoodBook& foods) : CRynDoc(foods) {
  connect(&undo_, &QUndoStack::indexChanged, this, &DayDocument::edited);
  connect(&undo_, &QUndoStack::cleanChanged, this,
          [this](bool clean) { emit modifiedChanged(!clean); });
}

DayDocument::~DayDocument() {
  // The stack empties itself as it goes, which would tell of a day that is going.
  undo_.blockSignals(true);
}

bool DayDocument::IsModified() const { return !undo_.isClean(); }

void DayDocument::SetModified(bool modified) {
  if (modified) {
    undo_.resetClean();
  } else {
    undo_.setClean();
  }
}

DayModel::Result DayDocument::Push(const QString& name, const DayModel::Result& done, Edit redo,
                                   Edit undo) {
  if (!done) return done;
  // Told before the push, so that changed precedes edited here just as it does on undo and redo,
  // where the stack moves its index after the step has run.
  Tell(done);
  undo_.push(new Step<DayModel::Result>(*this, name, std::move(redo), std::move(undo)));
  return done;
}

DayModel::Result DayDocument::Eat(int meal, FoodCode code) {
  const DayModel::Result eaten = Day().Eat(meal, code);
  if (!eaten) return eaten;
  // Redo inserts this very entry at this index instead of eating the code again, so later steps
  // that name the index still find the same entry.
  const std::size_t index = eaten->index;
  const CFood entry = eaten->entry;
  return Push(
      TrText("Eat"), eaten, [=](DayModel& day) { return day.Insert(meal, index, entry); },
      [=](DayModel& day) { return day.Delete(meal, index); });
}

DayModel::Result DayDocument::Delete(int meal, std::size_t index) {
  const DayModel::Result removed = Day().Delete(meal, index);
  if (!removed) return removed;
  const CFood entry = removed->entry;
  return Push(
      TrText("Delete"), removed, [=](DayModel& day) { return day.Delete(meal, index); },
      [=](DayModel& day) { return day.Insert(meal, index, entry); });
}

DayModel::Result DayDocument::SetAmount(int meal, std::size_t index, float amount) {
  if (index >= Day().Entries(meal).size()) return DayModel::Refusal::NoSuchEntry;
  const float before = Day().Entries(meal)[index].amount;
  const DayModel::Result set = Day().SetAmount(meal, index, amount);
  if (!set) return set;
  // Taken from the model's result, not from the argument, so that redo sets the amount the entry
  // really got.
  const float after = set->entry.amount;
  return Push(
      TrText("Amount"), set, [=](DayModel& day) { return day.SetAmount(meal, index, after); },
      [=](DayModel& day) { return day.SetAmount(meal, index, before); });
}

bool DayDocument::AddEntries(int meal, std::span<const CFood> entries, const QString& name) {
  if (entries.empty()) return false;
  const std::optional<std::vector<DayModel::Change>> added = AppendEntries(Day(), meal, entries);
  if (!added) return false;
  Tell(*added);
  // The span views the caller's memory, while the step lives on in the stack and needs its own
  // copy.
  const std::vector<CFood> kept(entries.begin(), entries.end());
  const std::size_t count = kept.size();
  undo_.push(new Step<std::vector<DayModel::Change>>(
      *this, name, [=](DayModel& day) { return *AppendEntries(day, meal, kept); },
      [=](DayModel& day) { return RemoveLastEntries(day, meal, count); }));
  return true;
}

bool DayDocument::DeleteEntries(int meal, std::vector<std::size_t> indices, const QString& name) {
  std::sort(indices.begin(), indices.end());
  indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
  // After sorting, the last index is the largest, so one comparison covers them all: {4, 1, 4}
  // becomes {1, 4} and is refused for a meal of four entries before anything is removed.
  if (indices.empty() || indices.back() >= Day().Entries(meal).size()) return false;
  // Taken out from the last, so that each index still names its entry; put back from the first.
  const auto remove = [meal, indices](DayModel& day) {
    std::vector<DayModel::Change> changes;
    changes.reserve(indices.size());
    for (auto index = indices.rbegin(); index != indices.rend(); ++index)
      changes.push_back(*day.Delete(meal, *index));
    return changes;
  };
  std::vector<DayModel::Change> removed = remove(Day());
  std::vector<CFood> entries(removed.size());
  // Removal ran backwards, so its results are reversed to line up with indices: for {1, 4},
  // removed[0] is the entry from 4 and goes to entries[1].
  for (std::size_t k = 0; k < removed.size(); ++k)
    entries[removed.size() - 1 - k] = removed[k].entry;
  Tell(removed);
  undo_.push(new Step<std::vector<DayModel::Change>>(
      *this, name, remove, [meal, indices, entries](DayModel& day) {
        std::vector<DayModel::Change> changes;
        changes.reserve(indices.size());
        for (std::size_t k = 0; k < indices.size(); ++k)
          changes.push_back(*day.Insert(meal, indices[k], entries[k]));
        return changes;
      }));
  return true;
}

void DayDocument::Tell(const DayModel::Result& result) {
  if (result) emit changed(*result);
}

void DayDocument::Tell(const std::vector<DayModel::Change>& changes) { emit changedMany(changes); }

FileError DayDocument::Load(const std::filesystem::path& path) {
  const FileError error = CRynDoc::Load(path);
  if (error == FileError::None) Replaced();
  return error;
}

FileError DayDocument::Decode(std::span<const std::uint8_t> bytes) {
  const FileError error = CRynDoc::Decode(bytes);
  if (error == FileError::None) Replaced();
  return error;
}

void DayDocument::Retotal() {
  Day().Reset(Day().AllMeals());
  emit retotalled();
}

void DayDocument::Replaced() {
  // Clearing also makes the stack clean, so a day marked modified before the read counts as
  // unmodified when reloaded is emitted.
  undo_.clear();
  emit reloaded();
}

}  // namespace kelvora
