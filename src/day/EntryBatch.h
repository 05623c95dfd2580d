// Several entries added to a meal or taken from it as one edit: a paste, a copied meal, the
// ingredients of a recipe.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "day/DayModel.h"

namespace kelvora {

// Appends entries, in order, to the end of meal through the model's edits; the changes, one
// an entry. Nothing is added (and nothing given) when the day has no room for all of them
// (HasRoomForEntries, day/EntryLimit.h).
std::optional<std::vector<DayModel::Change>> AppendEntries(DayModel& day, int meal,
                                                           std::span<const CFood> entries);

// Takes the last count entries of meal out, the last first, as undoing AppendEntries does; the
// changes, one an entry (fewer when the meal has fewer entries).
std::vector<DayModel::Change> RemoveLastEntries(DayModel& day, int meal, std::size_t count);

}  // namespace kelvora
