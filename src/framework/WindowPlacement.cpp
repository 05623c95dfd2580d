#include "framework/WindowPlacement.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace kelvora {
namespace {

QPointer<QWidget>& Main() {
  static QPointer<QWidget> main;
  return main;
}

}  // namespace

void CentreOverOwner(QWidget* window, const QWidget* owner) {
  if (window == nullptr) return;
  if (owner != nullptr) owner = owner->window();
  const QScreen* screen = owner ? owner->screen() : window->screen();
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect available = screen->availableGeometry();
  // Asked to show maximised, a frame keeps its earlier size until the window manager has
  // resized it; the box must not wait for that.
  QRect area = available;
  if (owner != nullptr && owner->isVisible() && !(owner->windowState() & Qt::WindowMaximized))
    area = owner->frameGeometry().intersected(available);
  if (area.isEmpty()) area = available;

  QRect placed(QPoint(0, 0), window->frameGeometry().size());
  placed.moveCenter(area.center());
  // On the screen, the top-left corner first when the window is larger than the screen.
  placed.moveRight(std::min(placed.right(), available.right()));
  placed.moveBottom(std::min(placed.bottom(), available.bottom()));
  placed.moveLeft(std::max(placed.left(), available.left()));
  placed.moveTop(std::max(placed.top(), available.top()));
  window->move(placed.topLeft());
}

void SetMainWindow(QWidget* window) { Main() = window; }

QWidget* MainWindow() { return Main().data(); }

}  // namespace kelvora
