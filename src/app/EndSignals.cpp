#include "app/EndSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>

namespace kelvora {
namespace {

constexpr std::array kEndSignals = {SIGTERM, SIGHUP, SIGINT};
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

EndSignals::EndSignals(QObject* parent) : QObject(parent) {
  if (gPipe[0] >= 0 || ::pipe2(gPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  notifier_ = new QSocketNotifier(gPipe[0], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &EndSignals::ReadPipe);
  SetHandler(OnSignal);
}

EndSignals::~EndSignals() {
  if (notifier_ == nullptr) return;
  SetHandler(SIG_DFL);
  delete notifier_;
  ::close(gPipe[0]);
  ::close(gPipe[1]);
  gPipe[0] = gPipe[1] = -1;
}

void EndSignals::ReadPipe() {
  unsigned char number = 0;
  ssize_t got = 0;
  int last = 0;
  // Several signals at once end the program once.
  while ((got = ::read(gPipe[0], &number, 1)) == 1) last = number;
  if (last != 0) emit received(last);
}

}  // namespace kelvora
