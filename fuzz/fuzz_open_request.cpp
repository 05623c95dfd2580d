// Feeds arbitrary bytes to the open request parser, and as a path to the request builder. A
// request taken must be exactly the text the builder makes of its path, and that path an
// absolute one without NUL or line breaks; every such path must come back from its request.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "shell/OpenRequest.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

constexpr std::string_view kForbidden("\0\n\r", 3);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kelvora;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  if (const std::optional<std::string> path = ParseOpenRequest(bytes)) {
    Check(bytes.size() <= kMaxOpenRequestBytes);
    Check(!path->empty() && path->front() == '/');
    Check(path->find_first_of(kForbidden) == std::string::npos);
    Check(OpenRequestText(*path) == bytes);
  }

  const std::string request = OpenRequestText(bytes);
  const bool wellFormed = !bytes.empty() && bytes.front() == '/' &&
                          bytes.find_first_of(kForbidden) == std::string_view::npos &&
                          request.size() <= kMaxOpenRequestBytes;
  const std::optional<std::string> back = ParseOpenRequest(request);
  Check(wellFormed == back.has_value());
  Check(!back || *back == bytes);
  return 0;
}
