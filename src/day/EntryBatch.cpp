/*
 * Runs several entries through DayModel's single edits, so totals and changes come out as if each
 * had been made by hand.
 */
#include "day/EntryBatch.h"

#include "day/EntryLimit.h"

namespace kelvora {

std::optional<std::vector<DayModel::Change>> AppendEntries(DayModel& day, int meal,
                                                           std::span<const CFood> entries) {
  // Checked for the whole batch first: it keeps the edit all or nothing, and lets each Insert
  // result below be read without a test.
  if (!HasRoomForEntries(day.EntryCount(), entries.size())) return std::nullopt;
  std::vector<DayModel::Change> changes;
  changes.reserve(entries.size());
  for (const CFood& entry : entries)
    changes.push_back(*day.Insert(meal, day.Entries(meal).size(), entry));
  return changes;
}

std::vector<DayModel::Change> RemoveLastEntries(DayModel& day, int meal, std::size_t count) {
  std::vector<DayModel::Change> changes;
  const std::size_t size = day.Entries(meal).size();
  changes.reserve(count < size ? count : size);
  // Going from the end, each removal leaves the indexes still to come unchanged.
  for (std::size_t index = size; index > 0 && changes.size() < count;)
    changes.push_back(*day.Delete(meal, --index));
  return changes;
}

}  // namespace kelvora
