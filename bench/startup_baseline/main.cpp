// The yardstick of bench/startup.sh: an empty maximised main window. With KV_QUIT_AT_IDLE=1
// it ends at the first idle moment after its first paint, as kelvora does. With
// KV_BASELINE_TEXT=1 the window shows one line of text, which shows what the first text of
// a program costs (fonts found and loaded, glyphs drawn).
#include <QApplication>
#include <QLabel>
#include <QMainWindow>

#include "FirstPaint.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Baseline"));
  if (qEnvironmentVariable("KV_BASELINE_TEXT") == QLatin1String("1"))
    window.setCentralWidget(new QLabel(QStringLiteral("For Help, press F1")));
  FirstPaint watcher(&window, &window);
  window.showMaximized();
  return QApplication::exec();
}
