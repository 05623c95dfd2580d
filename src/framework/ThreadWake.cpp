/*
 * Wake adds one to an event descriptor, and the notifier then calls woken_ from the event loop of
 * the thread that owns it.
 */
#include "framework/ThreadWake.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cstdint>
#include <utility>

namespace kelvora {

ThreadWake::ThreadWake(std::function<void()> woken, QObject* parent)
    : QObject(parent), fd_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)), woken_(std::move(woken)) {
  if (fd_ < 0) return;
  notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, [this] {
    // Reading resets the count before woken_ runs, so a Wake during woken_ triggers another call.
    std::uint64_t count = 0;
    (void)::read(fd_, &count, sizeof count);
    if (woken_) woken_();
  });
}

ThreadWake::~ThreadWake() {
  delete notifier_;
  if (fd_ >= 0) ::close(fd_);
}

void ThreadWake::Wake() {
  const std::uint64_t one = 1;
  if (fd_ >= 0) (void)::write(fd_, &one, sizeof one);
}

}  // namespace kelvora
