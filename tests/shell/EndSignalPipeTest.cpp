// The signals that end the run: caught only while the pipe is there, all of them read at once.
#include <gtest/gtest.h>

#include <csignal>

#include "shell/EndSignalPipe.h"

namespace kelvora {
namespace {

void (*HandlerOf(int signal))(int) {
  struct sigaction action {};
  ::sigaction(signal, nullptr, &action);
  return action.sa_handler;
}

TEST(EndSignalPipe, HoldsTheSignalsUntilReadAndGoesWithItsHandler) {
  ASSERT_GE(InstallEndSignalPipe(), 0);
  EXPECT_EQ(InstallEndSignalPipe(), -1) << "one at a time";
  EXPECT_EQ(ReadEndSignals(), 0);
  for (int signal : kEndSignals) ASSERT_EQ(::raise(signal), 0);
  // Several signals end the program once: the last is the one read.
  EXPECT_EQ(ReadEndSignals(), kEndSignals.back());
  EXPECT_EQ(ReadEndSignals(), 0);
  RemoveEndSignalPipe();
  for (int signal : kEndSignals) EXPECT_EQ(HandlerOf(signal), SIG_DFL) << signal;
  EXPECT_EQ(ReadEndSignals(), 0);
  // And it can be made again.
  ASSERT_GE(InstallEndSignalPipe(), 0);
  ASSERT_EQ(::raise(SIGHUP), 0);
  EXPECT_EQ(ReadEndSignals(), SIGHUP);
  RemoveEndSignalPipe();
}

}  // namespace
}  // namespace kelvora
