// The states of the Caps Lock, Num Lock and Scroll Lock keys, for the status bar.
#pragma once

#include <filesystem>
#include <optional>

struct xcb_connection_t;

namespace kelvora {

struct LockKeyStates {
  bool caps = false;
  bool num = false;
  bool scroll = false;
  friend bool operator==(const LockKeyStates&, const LockKeyStates&) = default;
};

// From the X server's keyboard indicators over connection (the one the program's windows use,
// whose XKB extension is set up), or nothing without one or without an answer.
std::optional<LockKeyStates> X11LockKeyStates(xcb_connection_t* connection);
// Asks the X server over connection for the indicators' names without waiting for its answer,
// which the first X11LockKeyStates takes: the start does it before it builds its frame.
void AskForLockKeyNames(xcb_connection_t* connection);
// From the keyboard LEDs the kernel shows in leds, or nothing when it shows none of them.
std::optional<LockKeyStates> KernelLockKeyStates(
    const std::filesystem::path& leds = "/sys/class/leds");

}  // namespace kelvora
