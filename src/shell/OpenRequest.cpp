/*
 * Builds and takes apart the one-line open request, with the same head and tail constants serving
 * both directions so that they stay in step.
 */
#include "shell/OpenRequest.h"

namespace kelvora {
namespace {

constexpr std::string_view kRequestHead = "[open(\"";
constexpr std::string_view kRequestTail = "\")]";
// The length is given because the first character is NUL, which would otherwise end the literal at
// once.
constexpr std::string_view kForbidden("\0\n\r", 3);

}  // namespace

std::string OpenRequestText(std::string_view absolutePath) {
  std::string text(kRequestHead);
  text += absolutePath;
  text += kRequestTail;
  return text;
}

std::optional<std::string> ParseOpenRequest(std::string_view text) {
  if (text.size() > kMaxOpenRequestBytes ||
      text.size() <= kRequestHead.size() + kRequestTail.size() || !text.starts_with(kRequestHead) ||
      !text.ends_with(kRequestTail))
    return std::nullopt;
  const std::string_view path =
      text.substr(kRequestHead.size(), text.size() - kRequestHead.size() - kRequestTail.size());
  // The size test above leaves at least one byte here, so front() is valid.
  if (path.front() != '/' || path.find_first_of(kForbidden) != std::string_view::npos)
    return std::nullopt;
  return std::string(path);
}

}  // namespace kelvora
