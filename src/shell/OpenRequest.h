// The text a later start of the program hands to the running instance: [open("FILE")] with
// FILE an absolute path as the file system's bytes, which need not be valid UTF-8.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kelvora {

// Longer texts are no request.
inline constexpr std::size_t kMaxOpenRequestBytes = 64 * 1024;

// [open("path")]
std::string OpenRequestText(std::string_view absolutePath);
// The path of a well-formed request: everything between [open(" and ")], an absolute path
// without NUL or line breaks, in a text of at most kMaxOpenRequestBytes. Anything else gives
// nothing.
std::optional<std::string> ParseOpenRequest(std::string_view text);

}  // namespace kelvora
