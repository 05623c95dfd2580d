// The yardstick of bench/startup.sh: an empty maximised main window. With KV_QUIT_AT_IDLE=1
// it ends at the first idle moment after its first paint, as kelvora does. With
// KV_BASELINE_TEXT=1 the window shows one line of text, which shows what the first text of
// a program costs (fonts found and loaded, glyphs drawn).
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMainWindow>
#include <QTimer>
#include <chrono>
#include <cstdio>

namespace {

// The time from the launch (KV_LAUNCH_US, microseconds since the epoch) to now.
void ReportStartupTime() {
  bool ok = false;
  const long long launched = qEnvironmentVariable("KV_LAUNCH_US").toLongLong(&ok);
  if (!ok) return;
  const auto now = std::chrono::duration_cast<std::chrono::microseconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count();
  std::fprintf(stderr, "first-paint-us %lld\n", static_cast<long long>(now) - launched);
}

class FirstPaint : public QObject {
 public:
  explicit FirstPaint(QWidget* window) : window_(window) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!done_ && event->type() == QEvent::Paint && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == window_) {
      done_ = true;
      QTimer::singleShot(0, window_, [this] {
        ReportStartupTime();
        window_->close();
      });
    }
    return false;
  }

 private:
  QWidget* window_;
  bool done_ = false;
};

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Baseline"));
  if (qEnvironmentVariable("KV_BASELINE_TEXT") == QLatin1String("1"))
    window.setCentralWidget(new QLabel(QStringLiteral("For Help, press F1")));
  FirstPaint watcher(&window);
  if (qEnvironmentVariable("KV_QUIT_AT_IDLE") == QLatin1String("1"))
    app.installEventFilter(&watcher);
  window.showMaximized();
  return QApplication::exec();
}
