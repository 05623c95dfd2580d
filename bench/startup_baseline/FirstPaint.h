// What the yardsticks of bench/startup.sh share with kelvora's own measurement: with
// KV_QUIT_AT_IDLE=1 a program ends at the first idle moment after the first paint of a
// widget it names, and prints the time since KV_LAUNCH_US (microseconds since the epoch) as
// "first-paint-us N" on the standard error, and the processor time it has taken so far as
// "first-paint-cpu-us N".
#pragma once

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <ctime>

class FirstPaint : public QObject {
 public:
  // Ends window at the first idle moment after target (or a widget inside it) is painted.
  FirstPaint(QWidget* window, QWidget* target) : window_(window), target_(target) {
    if (qEnvironmentVariable("KV_QUIT_AT_IDLE") == QLatin1String("1"))
      qApp->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!done_ && event->type() == QEvent::Paint && watched->isWidgetType()) {
      auto* widget = static_cast<QWidget*>(watched);
      if (widget == target_ || target_->isAncestorOf(widget)) {
        done_ = true;
        QTimer::singleShot(0, window_, [this] {
          Report();
          window_->close();
        });
      }
    }
    return false;
  }

 private:
  static void Report() {
    bool ok = false;
    const long long launched = qEnvironmentVariable("KV_LAUNCH_US").toLongLong(&ok);
    if (!ok) return;
    const auto now = std::chrono::duration_cast<std::chrono::microseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    std::fprintf(stderr, "first-paint-us %lld\n", static_cast<long long>(now) - launched);
    // And the processor time of all the program's threads until then.
    timespec cpu{};
    if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu) == 0)
      std::fprintf(stderr, "first-paint-cpu-us %lld\n",
                   static_cast<long long>(cpu.tv_sec) * 1000000 + cpu.tv_nsec / 1000);
  }

  QWidget* window_;
  QWidget* target_;
  bool done_ = false;
};
