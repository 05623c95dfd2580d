/*
 * Times a start from launch to first paint, then closes the frame. An event filter on the whole
 * application waits for the first paint that counts, removes itself and leaves the rest to
 * EndAtIdle, which reports and closes from a timer once the event loop runs. Unless the quit
 * variable is "1", no filter is installed.
 */
#include "app/StartupMeasure.h"

#include <QApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QThread>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <ctime>

#include "app/MainFrame.h"

namespace kelvora {
namespace {

const char* const kQuitAtIdleVariable = "KV_QUIT_AT_IDLE";
const char* const kLaunchTimeVariable = "KV_LAUNCH_US";

void ReportStartupTime() {
  bool ok = false;
  const long long launched = qEnvironmentVariable(kLaunchTimeVariable).toLongLong(&ok);
  // An unset or non-numeric launch time prints neither line; the frame is still closed afterwards.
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

}  // namespace

void StartupMeasure::InstallIfAsked(CMainFrame* frame, const CommandLine& line) {
  if (frame == nullptr || qEnvironmentVariable(kQuitAtIdleVariable) != QLatin1String("1")) return;
  qApp->installEventFilter(new StartupMeasure(frame, line));
}

StartupMeasure::StartupMeasure(CMainFrame* frame, const CommandLine& line)
    : QObject(frame),
      frame_(frame),
      wantDay_(line.kind != CommandLine::Kind::OpenOption || !line.path.isEmpty()) {}

bool StartupMeasure::eventFilter(QObject* watched, QEvent* event) {
  if (done_ || event->type() != QEvent::Paint || !frame_ || !watched->isWidgetType()) return false;
  auto* widget = static_cast<QWidget*>(watched);
  QMdiSubWindow* day = frame_->MdiArea()->currentSubWindow();
  // When a day is wanted, paints of the frame's own bars don't count, only those inside the
  // current day window.
  const bool painted =
      wantDay_ ? day != nullptr && (widget == day->widget() || day->isAncestorOf(widget))
               : widget->window() == frame_.data();
  if (!painted) return false;
  done_ = true;
  qApp->removeEventFilter(this);
  EndAtIdle();
  // False lets the paint go on to its widget.
  return false;
}

void StartupMeasure::EndAtIdle() {
  // The frame is the timer's context and this object's parent, so destroying it cancels the call
  // before "this" dangles.
  QTimer::singleShot(0, frame_.data(), [this] {
    // The start may still be waiting for the window manager: end only from the event loop.
    if (QThread::currentThread()->loopLevel() == 0) {
      EndAtIdle();
      return;
    }
    ReportStartupTime();
    // Through the frame, so the end runs as after Exit.
    if (frame_) frame_->close();
  });
}

}  // namespace kelvora
