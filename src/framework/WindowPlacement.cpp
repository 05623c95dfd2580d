#include "framework/WindowPlacement.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionTitleBar>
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

QPoint NextCascadePosition(const QMdiSubWindow& window) {
  const QMdiArea* area = window.mdiArea();
  if (area == nullptr) return {};
  int index = 0;
  for (const QMdiSubWindow* other : area->subWindowList())
    if (other != &window && !other->isHidden() && !other->isMinimized()) ++index;
  // The step of QMdiArea's Cascade: 10 pixels across, and down the part of a title bar that
  // leaves the title of the window behind readable.
  constexpr int kStepAcross = 10;
  const QStyle* style = window.style();
  QStyleOptionTitleBar title;
  title.initFrom(&window);
  const int titleHeight = style->pixelMetric(QStyle::PM_TitleBarHeight, &title, &window);
  const int textHeight = QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).height();
  const int stepDown = std::max(titleHeight - (titleHeight - textHeight) / 2, 1) +
                       style->pixelMetric(QStyle::PM_FocusFrameVMargin, nullptr, &window);
  const QSize room = area->viewport()->size() - window.size();
  // The positions that keep the window inside, counted from the corner.
  const int places =
      std::max(std::min(room.width() / kStepAcross, room.height() / stepDown), 0) + 1;
  index %= places;
  return {index * kStepAcross, index * stepDown};
}

void SetMainWindow(QWidget* window) { Main() = window; }

QWidget* MainWindow() { return Main().data(); }

}  // namespace kelvora
