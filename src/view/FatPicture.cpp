/*
 * Draws a small warning disc and keeps it in step with one flag, overLimit_. Show stores the flag
 * and requests a repaint, paintEvent renders a new pixmap from it through DrawFatPicture, and
 * Description turns the same flag into words, so image and spoken name agree. On a one-bit screen
 * the fill is white in both states and the bar alone tells them apart.
 */
#include "view/FatPicture.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

#include "framework/Accessibility.h"
#include "framework/Texts.h"
#include "ids/StringIds.h"

namespace kelvora {
namespace {

const QColor kWithin(0, 176, 0);
const QColor kOver(224, 0, 0);
constexpr qreal kOutline = 1.5;
constexpr qreal kBar = 4.0;

bool IsMonochromeScreen(const QWidget* widget) {
  const QScreen* screen = widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
  return screen != nullptr && screen->depth() == 1;
}

}  // namespace

QPixmap DrawFatPicture(bool overLimit, bool monochrome, qreal pixelRatio) {
  // The pixmap is allocated in physical pixels, 60 by 56 at a ratio of 2. The ratio must be set
  // before the painter opens, so that the coordinates below stay in the 30 by 28 space.
  QPixmap pixmap(QSize(kFatPictureWidth, kFatPictureHeight) * pixelRatio);
  pixmap.setDevicePixelRatio(pixelRatio);
  pixmap.fill(Qt::white);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing, !monochrome);
  const QRectF disc(2.0, 1.0, kFatPictureWidth - 4.0, kFatPictureHeight - 2.0);
  painter.setPen(QPen(Qt::black, kOutline));
  painter.setBrush(monochrome ? QColor(Qt::white) : (overLimit ? kOver : kWithin));
  // The inset of half the pen, 0.75, puts the outline's outer edge on the disc's rectangle.
  painter.drawEllipse(disc.adjusted(kOutline / 2, kOutline / 2, -kOutline / 2, -kOutline / 2));
  if (overLimit) {
    // From upper right to lower left, inside the disc.
    painter.setPen(QPen(Qt::black, kBar, Qt::SolidLine, Qt::FlatCap));
    const QPointF centre = disc.center();
    const qreal reach = disc.width() / 2 * 0.72;
    painter.drawLine(centre + QPointF(reach, -reach), centre + QPointF(-reach, reach));
  }
  return pixmap;
}

CFatPicture::CFatPicture(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void CFatPicture::Show(bool overLimit) {
  const bool changed = overLimit != overLimit_;
  overLimit_ = overLimit;
  // Shown already, it is the same image with another name; hidden, showing it tells.
  if (changed && !isHidden()) {
    update();
    NotifyAccessible(this, QAccessible::NameChanged);
  }
  show();
}

QString FatLevelText(bool overLimit) {
  return LoadText(overLimit ? ids::kStrAboveFatLevel : ids::kStrWithinFatLevel);
}

QString CFatPicture::Description() const { return FatLevelText(overLimit_); }

void CFatPicture::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QPixmap picture = DrawFatPicture(overLimit_, IsMonochromeScreen(this), devicePixelRatioF());
  const QPoint at((width() - kFatPictureWidth) / 2, (height() - kFatPictureHeight) / 2);
  painter.drawPixmap(at, picture);
}

}  // namespace kelvora
