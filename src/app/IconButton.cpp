#include "app/IconButton.h"

#include <QApplication>
#include <QImageReader>
#include <QPainter>
#include <QStyle>
#include <QtMath>
#include <iterator>

#include "framework/Texts.h"
#include "ids/StringIds.h"

namespace kelvora {
namespace {

constexpr int kFrameMargin = 8;  // frame, shadow and the gap around the icon
constexpr int kIconInset = 2;
constexpr int kShadowWidth = 4;
constexpr int kEnlargement = 2;
const QColor kShadowColour(64, 64, 64);  // the dark grey stock brush
// The window icon's sizes; the enlarged icon and the desktop's icon theme take the larger
// pictures of the resources.
constexpr int kWindowIconSizes[] = {16, 32, 48};
constexpr int kPictureSizes[] = {16, 24, 32, 48, 64, 128, 256};

QPixmap Picture(int size) { return ReadPng(QStringLiteral(":/icons/kelvora-%1.png").arg(size)); }

// The smallest picture of the icon at least pixels wide (the largest there is otherwise).
QPixmap PictureFor(int pixels) {
  for (int size : kPictureSizes)
    if (size >= pixels) return Picture(size);
  return Picture(kPictureSizes[std::size(kPictureSizes) - 1]);
}

}  // namespace

QPixmap ReadPng(const QString& path) {
  QImageReader reader(path, "PNG");
  reader.setAutoDetectImageFormat(false);
  return QPixmap::fromImage(reader.read());
}

QIcon ProgramIcon() {
  QIcon icon;
  // Read as PNG straight away: no format probing, and nothing is decoded twice.
  for (int size : kWindowIconSizes) {
    const QPixmap picture = Picture(size);
    if (!picture.isNull()) icon.addPixmap(picture);
  }
  return icon;
}

CIconButton::CIconButton(QWidget* parent) : QAbstractButton(parent) {
  setFocusPolicy(Qt::NoFocus);
  // The program's icon: screen readers call it by the program's name.
  setAccessibleName(LoadText(ids::kStrAppTitle));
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
  // The picture for the doubled size on this screen, read at the first paint.
  const int pixels = qCeil((width() - kFrameMargin) * devicePixelRatioF());
  if (icon_.isNull() || icon_.width() < pixels) icon_ = PictureFor(pixels);
  if (icon_.isNull()) return;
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
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawPixmap(target, icon_);
}

}  // namespace kelvora
