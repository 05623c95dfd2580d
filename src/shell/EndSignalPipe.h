// The signals that ask the program to end (SIGTERM, SIGHUP at logout, SIGINT): their handler
// only writes the signal's number to a pipe, whose other end the program's event loop watches,
// so that the program ends in its own time and order.
#pragma once

#include <array>
#include <csignal>

namespace kelvora {

inline constexpr std::array kEndSignals = {SIGTERM, SIGHUP, SIGINT};

// Catches the end signals; the read end of the pipe (non-blocking), or -1 when the pipe could
// not be made or is there already (one at a time).
int InstallEndSignalPipe();
// Gives the signals back their default action and closes the pipe.
void RemoveEndSignalPipe();
// The last signal the pipe holds, reading all of them (several signals end the program once),
// or 0 when it holds none.
int ReadEndSignals();

}  // namespace kelvora
