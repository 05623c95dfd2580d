#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QMainWindow frame;
  frame.setWindowTitle("Kelvora Vantreel");
  frame.showMaximized();
  return app.exec();
}
