// The saved days a folder offers to the weight control plan.
#pragma once

#include <QString>
#include <filesystem>
#include <vector>

namespace kelvora {

struct SavedDayFile {
  std::filesystem::path name;  // relative to the folder, the bytes as the file system has them
  QString text;                // as the lists show it
};

// The regular files of folder named "*.kv2" (the extension in any case), without folders,
// hidden files (a leading ".") and devices, pipes or sockets; a link counts as what it names.
// Sorted as a sorted list box sorts: regardless of case first, then by case. A folder that
// cannot be read gives none.
std::vector<SavedDayFile> SavedDayFiles(const std::filesystem::path& folder);

}  // namespace kelvora
