// The user's base folders for settings, state and data, as the XDG environment names them.
#pragma once

#include <filesystem>

namespace kelvora {

// $variable when it is an absolute path, else $HOME/homeRelative: XdgFolder("XDG_STATE_HOME",
// ".local/state").
std::filesystem::path XdgFolder(const char* variable, const char* homeRelative);

}  // namespace kelvora
