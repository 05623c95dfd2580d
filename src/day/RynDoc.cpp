#include "day/RynDoc.h"

#include "base/AtomicFile.h"
#include "day/DayArchive.h"

namespace kelvora {

FileError CRynDoc::Load(const std::filesystem::path& path) {
  // What a killed save of this day left beside it goes when the day is opened again.
  RemoveSaveLeftovers(path);
  Meals meals;
  const FileError error = ReadDayFile(path, meals);
  if (error == FileError::None) day_.Reset(std::move(meals));
  return error;
}

FileError CRynDoc::Save(const std::filesystem::path& path, const FileIdentity* unchangedSince,
                        FileIdentity* written) const {
  return SaveDayFile(path, day_.AllMeals(), kSaveLockWait, unchangedSince, written);
}

FileError CRynDoc::Encode(std::vector<std::uint8_t>& bytes) const {
  return WriteDay(day_.AllMeals(), bytes);
}

FileError CRynDoc::Decode(std::span<const std::uint8_t> bytes) {
  Meals read;
  if (const FileError error = ReadDay(bytes, read); error != FileError::None) return error;
  day_.Reset(std::move(read));
  return FileError::None;
}

}  // namespace kelvora
