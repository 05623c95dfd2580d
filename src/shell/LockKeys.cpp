#include "shell/LockKeys.h"

#include <dlfcn.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>

namespace kelvora {
namespace {

// The X calls are reached through dlopen, so the program needs no X libraries where it runs
// without an X server; the program's X platform has loaded them already where there is one.
// The three indicator names are asked in one round trip (AskForLockKeyNames sends it early, so
// that its answer is there when needed) and the three states in another.
struct XcbCookie {
  unsigned int sequence;
};
struct XcbInternAtomReply {
  std::uint8_t responseType;
  std::uint8_t pad;
  std::uint16_t sequence;
  std::uint32_t length;
  std::uint32_t atom;
};
// The start of the XKB GetNamedIndicator reply.
struct XkbNamedIndicatorReply {
  std::uint8_t responseType;
  std::uint8_t deviceId;
  std::uint16_t sequence;
  std::uint32_t length;
  std::uint32_t indicator;
  std::uint8_t found;
  std::uint8_t on;
};
using InternAtomFn = XcbCookie (*)(xcb_connection_t*, std::uint8_t, std::uint16_t, const char*);
using InternAtomReplyFn = XcbInternAtomReply* (*)(xcb_connection_t*, XcbCookie, void**);
using GetNamedIndicatorFn = XcbCookie (*)(xcb_connection_t*, std::uint16_t, std::uint16_t,
                                          std::uint16_t, std::uint32_t);
using GetNamedIndicatorReplyFn = XkbNamedIndicatorReply* (*)(xcb_connection_t*, XcbCookie, void**);

constexpr std::uint16_t kXkbUseCoreKeyboard = 0x0100;
constexpr std::uint16_t kXkbDefaultLedClass = 0x0300;
constexpr std::uint16_t kXkbDefaultLedId = 0x0400;
constexpr const char* kIndicatorNames[] = {"Caps Lock", "Num Lock", "Scroll Lock"};
constexpr std::size_t kIndicatorCount = std::size(kIndicatorNames);

struct Xcb {
  InternAtomFn internAtom = nullptr;
  InternAtomReplyFn internAtomReply = nullptr;
  GetNamedIndicatorFn getNamedIndicator = nullptr;
  GetNamedIndicatorReplyFn getNamedIndicatorReply = nullptr;
  xcb_connection_t* connection = nullptr;
  std::uint32_t atoms[kIndicatorCount] = {};
};

template <typename Fn>
Fn Symbol(void* library, const char* name) {
  return library != nullptr ? reinterpret_cast<Fn>(dlsym(library, name)) : nullptr;
}

// The library's functions, and the indicators' names asked of the display without waiting
// for the answer (AskNames), then taken when first needed (LoadXcb).
struct Names {
  Xcb lib;
  XcbCookie cookies[kIndicatorCount] = {};
  xcb_connection_t* asked = nullptr;
  bool tried = false;
};

Names& State() {
  static Names names;
  return names;
}

void AskNames(xcb_connection_t* connection) {
  Names& n = State();
  if (n.tried || n.asked != nullptr) return;
  void* xcb = dlopen("libxcb.so.1", RTLD_LAZY | RTLD_LOCAL);
  void* xkb = dlopen("libxcb-xkb.so.1", RTLD_LAZY | RTLD_LOCAL);
  Xcb& lib = n.lib;
  lib.internAtom = Symbol<InternAtomFn>(xcb, "xcb_intern_atom");
  lib.internAtomReply = Symbol<InternAtomReplyFn>(xcb, "xcb_intern_atom_reply");
  lib.getNamedIndicator = Symbol<GetNamedIndicatorFn>(xkb, "xcb_xkb_get_named_indicator");
  lib.getNamedIndicatorReply =
      Symbol<GetNamedIndicatorReplyFn>(xkb, "xcb_xkb_get_named_indicator_reply");
  if (!lib.internAtom || !lib.internAtomReply || !lib.getNamedIndicator ||
      !lib.getNamedIndicatorReply) {
    n.tried = true;
    return;
  }
  for (std::size_t i = 0; i < kIndicatorCount; ++i)
    n.cookies[i] =
        lib.internAtom(connection, 0, static_cast<std::uint16_t>(std::strlen(kIndicatorNames[i])),
                       kIndicatorNames[i]);
  n.asked = connection;
}

const Xcb* LoadXcb(xcb_connection_t* connection) {
  Names& n = State();
  AskNames(connection);
  if (!n.tried && n.asked != nullptr) {
    n.tried = true;
    bool all = true;
    for (std::size_t i = 0; i < kIndicatorCount; ++i) {
      void* error = nullptr;
      XcbInternAtomReply* reply = n.lib.internAtomReply(n.asked, n.cookies[i], &error);
      std::free(error);
      all = all && reply != nullptr;
      if (reply != nullptr) n.lib.atoms[i] = reply->atom;
      std::free(reply);
    }
    if (all) n.lib.connection = n.asked;
  }
  return n.lib.connection != nullptr && n.lib.connection == connection ? &n.lib : nullptr;
}

}  // namespace

std::optional<LockKeyStates> X11LockKeyStates(xcb_connection_t* connection) {
  if (connection == nullptr) return std::nullopt;
  const Xcb* x = LoadXcb(connection);
  if (x == nullptr) return std::nullopt;
  XcbCookie cookies[kIndicatorCount];
  for (std::size_t i = 0; i < kIndicatorCount; ++i)
    cookies[i] = x->getNamedIndicator(connection, kXkbUseCoreKeyboard, kXkbDefaultLedClass,
                                      kXkbDefaultLedId, x->atoms[i]);
  bool on[kIndicatorCount] = {};
  bool answered = true;
  for (std::size_t i = 0; i < kIndicatorCount; ++i) {
    // An error (no XKB on the connection, say) comes back as no reply.
    void* error = nullptr;
    XkbNamedIndicatorReply* reply = x->getNamedIndicatorReply(connection, cookies[i], &error);
    std::free(error);
    answered = answered && reply != nullptr;
    on[i] = reply != nullptr && reply->found && reply->on;
    std::free(reply);
  }
  if (!answered) return std::nullopt;
  return LockKeyStates{on[0], on[1], on[2]};
}

// The LEDs are named "<device>::capslock" and so on; one of each kind lit lights it.
std::optional<LockKeyStates> KernelLockKeyStates(const std::filesystem::path& leds) {
  LockKeyStates states;
  bool found = false;
  std::error_code error;
  for (std::filesystem::directory_iterator it(leds, error), end; !error && it != end;
       it.increment(error)) {
    const std::filesystem::path& entry = it->path();
    const std::string name = entry.filename().string();
    const auto endsWith = [&name](std::string_view end) { return name.ends_with(end); };
    bool* state = endsWith("::capslock")     ? &states.caps
                  : endsWith("::numlock")    ? &states.num
                  : endsWith("::scrolllock") ? &states.scroll
                                             : nullptr;
    if (state == nullptr) continue;
    std::ifstream brightness(entry / "brightness");
    int level = 0;
    if (!(brightness >> level)) continue;
    found = true;
    if (level > 0) *state = true;
  }
  return found ? std::optional(states) : std::nullopt;
}

void AskForLockKeyNames(xcb_connection_t* connection) {
  if (connection != nullptr) AskNames(connection);
}

}  // namespace kelvora
