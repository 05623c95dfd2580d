/*
 * Collects the day files of a folder by name and kind, then sorts them for display. Errors are not
 * reported: they only make the list shorter.
 */
#include "tools/SavedDayFiles.h"

#include <QByteArray>
#include <QFile>
#include <algorithm>
#include <system_error>

#include "framework/Texts.h"

namespace kelvora {
namespace {

constexpr QStringView kExtension = u".kv2";

bool IsDayFileName(const QString& name) {
  // The size check asks for at least one character before the extension.
  return !name.startsWith(u'.') && name.size() > kExtension.size() &&
         name.endsWith(kExtension, Qt::CaseInsensitive);
}

bool SortsBefore(const SavedDayFile& a, const SavedDayFile& b) {
  // With case ignored "a" comes before "B"; "A" and "a" tie here, and the next comparison puts "A"
  // first.
  if (const int c = a.text.compare(b.text, Qt::CaseInsensitive); c != 0) return c < 0;
  if (const int c = a.text.compare(b.text, Qt::CaseSensitive); c != 0) return c < 0;
  return a.name < b.name;  // names that show alike
}

}  // namespace

std::vector<SavedDayFile> SavedDayFiles(const std::filesystem::path& folder) {
  std::vector<SavedDayFile> files;
  std::error_code error;
  std::filesystem::directory_iterator it(folder, error);
  for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
    const std::filesystem::path name = it->path().filename();
    const QString text = FromFsPath(name);
    if (!IsDayFileName(text)) continue;
    // Has its own error code, so an entry whose kind cannot be read is skipped without ending the
    // loop.
    std::error_code kindError;
    if (!it->is_regular_file(kindError)) continue;
    files.push_back({name, text});
  }
  std::sort(files.begin(), files.end(), SortsBefore);
  return files;
}

}  // namespace kelvora
