// The states of the Caps Lock, Num Lock and Scroll Lock keys, for the status bar.
#pragma once

#include <optional>

namespace kelvora {

struct LockKeyStates {
  bool caps = false;
  bool num = false;
  bool scroll = false;
};

// From the X server's keyboard indicators, else from the keyboard LEDs the kernel shows in
// /sys/class/leds; nothing where neither can be read (for example the offscreen platform).
std::optional<LockKeyStates> ReadLockKeyStates();
// Asks the X server for the indicators' names without waiting for its answer, which the first
// ReadLockKeyStates takes: the start does it before it builds its frame.
void AskForLockKeyNames();

}  // namespace kelvora
