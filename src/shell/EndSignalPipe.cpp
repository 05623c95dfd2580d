#include "shell/EndSignalPipe.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace kelvora {
namespace {

// The pipe's ends; the handler can reach nothing but a plain global.
int gPipe[2] = {-1, -1};

void OnSignal(int signal) {
  const int saved = errno;
  const auto number = static_cast<unsigned char>(signal);
  // A full pipe already holds a request to end.
  [[maybe_unused]] const ssize_t written = ::write(gPipe[1], &number, 1);
  errno = saved;
}

void SetHandler(void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signal : kEndSignals) ::sigaction(signal, &action, nullptr);
}

}  // namespace

int InstallEndSignalPipe() {
  if (gPipe[0] >= 0 || ::pipe2(gPipe, O_CLOEXEC | O_NONBLOCK) != 0) return -1;
  SetHandler(OnSignal);
  return gPipe[0];
}

void RemoveEndSignalPipe() {
  if (gPipe[0] < 0) return;
  SetHandler(SIG_DFL);
  ::close(gPipe[0]);
  ::close(gPipe[1]);
  gPipe[0] = gPipe[1] = -1;
}

int ReadEndSignals() {
  unsigned char number = 0;
  int last = 0;
  while (gPipe[0] >= 0 && ::read(gPipe[0], &number, 1) == 1) last = number;
  return last;
}

}  // namespace kelvora
