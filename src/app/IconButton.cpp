#include "app/IconButton.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

namespace kelvora {
namespace {

constexpr int kFrameMargin = 8;   // frame, shadow and the gap around the icon
constexpr int kIconInset = 2;
constexpr int kShadowWidth = 4;
constexpr int kEnlargement = 2;
const QColor kShadowColour(64, 64, 64);  // the dark grey stock brush
constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

}  // namespace

QIcon ProgramIcon() {
  static const QIcon icon = [] {
    QIcon made;
    for (int size : kIconSizes)
      made.addFile(QStringLiteral(":/icons/kelvora-%1.png").arg(size), QSize(size, size));
    return made;
  }();
  return icon;
}

CIconButton::CIconButton(QWidget* parent) : QAbstractButton(parent) {
  setFocusPolicy(Qt::NoFocus);
}

QSize CIconButton::IconSize() {
  const int size = QApplication::style()->pixelMetric(QStyle::PM_LargeIconSize);
  return {size, size};
}

void CIconButton::SizeToIcon() {
  const QSize icon = IconSize();
  resize(kEnlargement * icon.width() + kFrameMargin, kEnlargement * icon.height() + kFrameMargin);
}

QSize CIconButton::sizeHint() const {
  const QSize icon = IconSize();
  return {kEnlargement * icon.width() + kFrameMargin, kEnlargement * icon.height() + kFrameMargin};
}

void CIconButton::paintEvent(QPaintEvent*) {
  const QIcon icon = ProgramIcon();
  if (icon.isNull()) return;
  const int w = width();
  const int h = height();
  QPainter painter(this);
  // The frame: black outline from (0, 0) to (w - 4, h - 4), its inside in the background colour.
  painter.setPen(Qt::black);
  painter.setBrush(palette().color(QPalette::Window));
  painter.drawRect(0, 0, w - kShadowWidth - 1, h - kShadowWidth - 1);
  // The shadow along the right and the bottom.
  painter.fillRect(w - kShadowWidth, kShadowWidth, kShadowWidth, h - kShadowWidth, kShadowColour);
  painter.fillRect(kShadowWidth, h - kShadowWidth, w - kShadowWidth, kShadowWidth, kShadowColour);
  // The icon at twice its size, drawn from the larger picture so it stays sharp.
  const QRect target(kIconInset, kIconInset, w - kFrameMargin, h - kFrameMargin);
  icon.paint(&painter, target, Qt::AlignCenter, QIcon::Normal);
}

}  // namespace kelvora
