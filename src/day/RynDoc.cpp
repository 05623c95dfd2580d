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

FileError CRynDoc::Save(const std::filesystem::path& path) const {
  return SaveDayFile(path, day_.AllMeals());
}

}  // namespace kelvora
