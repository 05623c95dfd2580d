/*
 * Reads the three lock keys from the X server or, failing that, from the kernel's LED files.
 * ReadLockKeyStates takes the first source that gives an answer; an empty optional means that a
 * source has none, which differs from all keys being off. The Xlib functions and the indicator
 * names are looked up once and kept in a static that later reads share.
 */
#include "app/LockKeys.h"

#include <dlfcn.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>

namespace kelvora {
namespace {

// Xlib is reached through dlopen so the program needs no X libraries where it runs
// without an X server.
using Display = void;
using Atom = unsigned long;
using XInternAtomFn = Atom (*)(Display*, const char*, int);
using XkbGetNamedIndicatorFn = int (*)(Display*, Atom, int*, int*, void*, int*);

struct Xlib {
  XInternAtomFn internAtom = nullptr;
  XkbGetNamedIndicatorFn getNamedIndicator = nullptr;
  Atom caps = 0, num = 0, scroll = 0;
  Display* display = nullptr;
};

Display* X11Display() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? static_cast<Display*>(x11->display()) : nullptr;
}

// The attempt is made once and its failure is remembered too, so later reads do not search for the
// library again. The result is bound to the display of that first call; another display gets null,
// because atoms belong to one server.
const Xlib* LoadXlib(Display* display) {
  static Xlib lib;
  static bool tried = false;
  if (!tried) {
    tried = true;
    void* handle = dlopen("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);
    if (handle != nullptr) {
      lib.internAtom = reinterpret_cast<XInternAtomFn>(dlsym(handle, "XInternAtom"));
      lib.getNamedIndicator =
          reinterpret_cast<XkbGetNamedIndicatorFn>(dlsym(handle, "XkbGetNamedIndicator"));
    }
    if (lib.internAtom && lib.getNamedIndicator) {
      lib.display = display;
      lib.caps = lib.internAtom(display, "Caps Lock", 0);
      lib.num = lib.internAtom(display, "Num Lock", 0);
      lib.scroll = lib.internAtom(display, "Scroll Lock", 0);
    }
  }
  return lib.getNamedIndicator && lib.display == display ? &lib : nullptr;
}

std::optional<LockKeyStates> FromX11() {
  Display* display = X11Display();
  if (display == nullptr) return std::nullopt;
  const Xlib* x = LoadXlib(display);
  if (x == nullptr) return std::nullopt;
  auto on = [x](Atom name) {
    int state = 0;
    // Zero from the call means that there is no such indicator; the key then counts as off.
    return x->getNamedIndicator(x->display, name, nullptr, &state, nullptr, nullptr) && state;
  };
  return LockKeyStates{on(x->caps), on(x->num), on(x->scroll)};
}

std::optional<LockKeyStates> FromKernelLeds() {
  const QDir leds(QStringLiteral("/sys/class/leds"));
  const QStringList names = leds.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  if (names.isEmpty()) return std::nullopt;
  LockKeyStates states;
  bool found = false;
  for (const QString& name : names) {
    // With two keyboards, input3::capslock and input7::capslock both lead to caps. A lit LED sets
    // the flag and a dark one leaves it, so one lit LED is enough.
    bool* state = name.endsWith(QLatin1String("::capslock"))     ? &states.caps
                  : name.endsWith(QLatin1String("::numlock"))    ? &states.num
                  : name.endsWith(QLatin1String("::scrolllock")) ? &states.scroll
                                                                  : nullptr;
    if (state == nullptr) continue;
    QFile brightness(leds.filePath(name + QStringLiteral("/brightness")));
    if (!brightness.open(QIODevice::ReadOnly)) continue;
    // A readable file counts even when its LED is dark, so "all off" is still an answer.
    found = true;
    if (brightness.read(16).trimmed().toInt() > 0) *state = true;
  }
  return found ? std::optional(states) : std::nullopt;
}

}  // namespace

std::optional<LockKeyStates> ReadLockKeyStates() {
  if (auto states = FromX11()) return states;
  if (QGuiApplication::platformName() == QLatin1String("offscreen")) return std::nullopt;
  return FromKernelLeds();
}

}  // namespace kelvora
