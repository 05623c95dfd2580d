#include "day/RynDoc.h"

#include "base/AtomicFile.h"
#include "day/DayArchive.h"

namespace kelvora {

FileError CRynDoc::Load(const std::filesystem::path& path) {
  // What a killed save of this day left beside it goes when the day is opened again.
  RemoveSaveLeftovers(path);
  return ReadDayFile(path, meals);
}

FileError CRynDoc::Save(const std::filesystem::path& path) const {
  return SaveDayFile(path, meals);
}

}  // namespace kelvora
