#include "day/RynDoc.h"

#include "day/DayArchive.h"

namespace kelvora {

FileError CRynDoc::Load(const std::filesystem::path& path) { return ReadDayFile(path, meals); }

FileError CRynDoc::Save(const std::filesystem::path& path) const {
  return SaveDayFile(path, meals);
}

}  // namespace kelvora
