#include "base/UserFolders.h"

#include <cstdlib>

namespace kelvora {

std::filesystem::path XdgFolder(const char* variable, const char* homeRelative) {
  // A relative value is to be ignored, as the XDG base directory rules say.
  if (const char* value = std::getenv(variable); value && value[0] == '/') return value;
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home ? home : "") / homeRelative;
}

}  // namespace kelvora
