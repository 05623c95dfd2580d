// The bytes of a saved day (.kv2): six meals, each a count and its entries as archived objects.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "base/AtomicFile.h"
#include "base/FileError.h"
#include "base/FileIdentity.h"
#include "day/Meal.h"

namespace kelvora {

// Most entries a file can hold: the archive's object index stops at 0x7FFE.
inline constexpr std::size_t kMaxDayEntries = 32764;
// How long the program's save waits for another writer's lock on the day (FileLock) before
// it gives up: long enough for any other save, short enough not to look frozen.
inline constexpr std::chrono::milliseconds kSaveLockWait{2000};

// Reads a day from bytes into meals. On failure meals are left empty.
// Bytes after the sixth meal are ignored; amounts are taken through LimitAmount.
FileError ReadDay(std::span<const std::uint8_t> bytes, Meals& meals);
// The bytes of a day, or BadIndex (and no bytes) when it holds more than kMaxDayEntries entries.
FileError WriteDay(const Meals& meals, std::vector<std::uint8_t>& bytes);

// Reads a day file, never further than a day can reach (a huge file is not read whole).
// A folder gives NotFound; a device, pipe or socket gives Other.
FileError ReadDayFile(const std::filesystem::path& path, Meals& meals);
// Writes a day file atomically, as SaveFileAtomically writes a file (links, modes, shared
// folders, what a failure leaves). Holds the day's FileLock while it writes, waiting for it at
// most lockWait (AccessDenied when another writer keeps it). With unchangedSince, the file is
// replaced only while it still holds what that describes, or nothing (CheckUnchanged, under the
// lock, just before the file is replaced); otherwise ChangedOnDisk and the file stays as it is.
// With written, a save tells what the file holds after it: the bytes it wrote.
FileError SaveDayFile(const std::filesystem::path& path, const Meals& meals,
                      std::chrono::milliseconds lockWait = kSaveLockWait,
                      const FileIdentity* unchangedSince = nullptr,
                      FileIdentity* written = nullptr);
// The same for a caller that holds the day's lock already, for a read-modify-write.
FileError SaveDayFile(const std::filesystem::path& path, const Meals& meals, const FileLock& held,
                      const FileIdentity* unchangedSince = nullptr,
                      FileIdentity* written = nullptr);

// The day total of a saved day. A file that cannot be opened gives zeros and no error;
// a file that opens but cannot be read gives zeros and sets *error.
NutrientValues DayFileTotals(const FoodBook& foods, const std::filesystem::path& path,
                             FileError* error = nullptr);

}  // namespace kelvora
