/*
 * Makes the interface font at the application's point size and measures fonts in fractions of a
 * pixel, rounded only when CharWidth or LineHeight is asked.
 */
#include "framework/UiFont.h"

#include <QApplication>
#include <QFontMetricsF>
#include <cmath>

namespace kelvora {
namespace {

const char* const kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr int kAlphabetLength = 52;

}  // namespace

QFont UserInterfaceFont() {
  QFont font(QString::fromLatin1(kUiFontFamily));
  const qreal size = QApplication::font().pointSizeF();
  // A font sized in pixels reports -1 here; the family's default size then stays.
  if (size > 0) font.setPointSizeF(size);
  return font;
}

int FontMeasures::CharWidth() const { return static_cast<int>(std::lround(averageCharWidth)); }

// Rounds the sum once: 16.4 and 0.4 give 17, where rounding each first would give 16.
int FontMeasures::LineHeight() const { return static_cast<int>(std::lround(height + leading)); }

FontMeasures MeasureFont(const QFont& font) {
  const QFontMetricsF metrics(font);
  FontMeasures measures;
  measures.averageCharWidth =
      metrics.horizontalAdvance(QString::fromLatin1(kAlphabet)) / kAlphabetLength;
  measures.height = metrics.height();
  measures.leading = metrics.leading();
  return measures;
}

}  // namespace kelvora
