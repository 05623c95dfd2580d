// The bytes of a saved day (.kv2): six meals, each a count and its entries as archived objects.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "nutrition/DayModel.h"
#include "nutrition/FileError.h"

namespace kelvora {

// Most entries a file can hold: the archive's object index stops at 0x7FFE.
inline constexpr std::size_t kMaxDayEntries = 32764;

// Reads a day from bytes into meals (which the reader empties first).
// Bytes after the sixth meal are ignored.
FileError ReadDay(std::span<const std::uint8_t> bytes, Meals& meals);
// The bytes of a day, or BadIndex when it holds more than kMaxDayEntries entries.
FileError WriteDay(const Meals& meals, std::vector<std::uint8_t>& bytes);

// Reads a day file.
FileError ReadDayFile(const std::filesystem::path& path, Meals& meals);
// Writes a day file atomically: a temporary file beside it, synced, renamed over it.
FileError SaveDayFile(const std::filesystem::path& path, const Meals& meals);

// The day total of a saved day. A file that cannot be opened gives zeros and no error;
// a file that opens but cannot be read gives zeros and sets *error.
NutrientValues DayFileTotals(const std::filesystem::path& path, FileError* error = nullptr);

}  // namespace kelvora
