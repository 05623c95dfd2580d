// Runs a function on the thread that made the object (the window's) soon after any thread
// asks for it. The request goes through an event descriptor that the event loop watches and
// carries nothing: what the function then takes from the other thread it takes under a lock
// of their own, which is all a thread sanitizer needs to see.
#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

namespace kelvora {

class ThreadWake : public QObject {
 public:
  explicit ThreadWake(std::function<void()> woken, QObject* parent = nullptr);
  // The threads that wake it have stopped before it goes.
  ~ThreadWake() override;

  // From any thread: woken runs once, on this object's thread, for any number of calls made
  // before it runs.
  void Wake();

 private:
  int fd_;
  QSocketNotifier* notifier_ = nullptr;
  std::function<void()> woken_;
};

}  // namespace kelvora
