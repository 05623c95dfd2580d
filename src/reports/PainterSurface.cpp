/*
 * Draws and measures report text, lines and filled boxes on a QPainter in device pixels. A
 * FontDescription becomes a Font: a Qt font at one fixed pixel size, its measures, and the scale
 * from there to the real size. Resolve makes these on first use and keeps them, and Current picks
 * the selected one or the device's own. Measuring and drawing apply the same scale, so text takes
 * the width that was computed for it.
 */
#include "reports/PainterSurface.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "printout/ReportFont.h"

namespace kelvora {
namespace {

constexpr int kPointsPerInch = 72;
constexpr int kLowestWeight = 1;
constexpr int kHighestWeight = 1000;

// A string_view need not end in a zero byte, so the length is passed along.
QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QFont::StyleHint HintOf(int pitchAndFamily) {
  switch (FaceKindOf(pitchAndFamily)) {
    case FaceKind::Serif:
      return QFont::Serif;
    case FaceKind::SansSerif:
      return QFont::SansSerif;
    case FaceKind::Monospace:
      return QFont::TypeWriter;
    case FaceKind::Cursive:
      return QFont::Cursive;
    case FaceKind::Fantasy:
      return QFont::Decorative;
    case FaceKind::Any:
      break;
  }
  return QFont::AnyStyle;
}

// Points to device pixels: a 10-point font at 600 dpi, for instance, gives 10 × 600 / 72, rounded
// to 83.
int DeviceEm(const QPaintDevice* device) {
  return MulDiv(kDeviceFontPoints, device->logicalDpiY(), kPointsPerInch);
}

}  // namespace

int MulDiv(int a, int b, int c) {
  if (c == 0) return -1;
  // Widened first, because the product of two ints can overflow an int.
  const std::int64_t product = static_cast<std::int64_t>(a) * b;
  // Half the divisor is added to the magnitude and the sign put back after, so halves go away from
  // zero on both sides: -5 × 1 / 2 gives (5 + 1) / 2 = 3, then -3.
  const std::int64_t half = std::abs(static_cast<std::int64_t>(c)) / 2;
  const bool negative = (product < 0) != (c < 0);
  const std::int64_t magnitude =
      (std::abs(product) + half) / std::abs(static_cast<std::int64_t>(c));
  const std::int64_t result = negative ? -magnitude : magnitude;
  // A result too large for an int gives -1, the same as a zero divisor; a caller cannot tell
  // either from a true -1.
  if (result > INT32_MAX || result < INT32_MIN) return -1;
  return static_cast<int>(result);
}

QFont QtFontOf(const FontDescription& description) {
  // Qt asks fontconfig for the family, whose aliases give the metric-compatible stand-ins.
  QFont font(QString::fromStdString(description.face));
  font.setStyleHint(HintOf(description.pitchAndFamily));
  // A weight of zero or less counts as unset and gives the normal weight; others are held to the
  // range QFont accepts.
  const int weight = description.weight > 0 ? description.weight : kNormalWeight;
  font.setWeight(static_cast<QFont::Weight>(std::clamp(weight, kLowestWeight, kHighestWeight)));
  font.setItalic(description.italic);
  font.setUnderline(description.underline);
  font.setStrikeOut(description.strikeOut);
  // Printer fonts of the time did not kern; neither does kvtool's PDF.
  font.setKerning(false);
  // Advances as the face designs them, the same at every size.
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setPixelSize(kFontUnitPixels);
  return font;
}

// Three cases: a negative height is already the character height, zero takes the device font's,
// and a positive one is a cell to be converted. If ascent and descent at 100 pixels add up to 115,
// a cell of 120 gives 120 × 100 / 115, about 104.3.
double EmOf(const FontDescription& description, const QPaintDevice* device) {
  if (description.height < 0) return -static_cast<double>(description.height);
  if (description.height == 0) return DeviceEm(device);
  const QFontMetricsF unit(QtFontOf(description), device);
  const double cell = unit.ascent() + unit.descent();
  return cell > 0 ? description.height * kFontUnitPixels / cell : description.height;
}

// A description made ready for use. The initializers run in the order the members are declared, so
// font must stay before unit, which measures it.
struct PainterSurface::Font {
  Font(const FontDescription& d, const QPaintDevice* device)
      : description(d),
        font(QtFontOf(d)),
        unit(font, device),
        scale(EmOf(d, device) / kFontUnitPixels) {
    // Stretch is a percentage of the natural width: a wanted width of 60 with an average of 40 at
    // scale 1.25 gives 60 × 100 / 50 = 120. The measures are taken again afterwards, since
    // stretching changes the advances.
    if (d.width > 0 && unit.averageCharWidth() > 0) {
      // A given average width stretches the face to it.
      font.setStretch(std::clamp(
          static_cast<int>(std::lround(d.width * 100 / (unit.averageCharWidth() * scale))), 1,
          4000));
      unit = QFontMetricsF(font, device);
    }
    ascent = unit.ascent() * scale;
    // A requested cell height or width is reported exactly as asked, so rounding cannot shift the
    // layout; the others come from the scaled measures.
    metrics.height = d.height > 0
                         ? d.height
                         : static_cast<int>(std::lround((unit.ascent() + unit.descent()) * scale));
    metrics.averageCharWidth =
        d.width > 0 ? d.width : static_cast<int>(std::lround(unit.averageCharWidth() * scale));
    metrics.externalLeading = static_cast<int>(std::lround(unit.leading() * scale));
  }
  FontDescription description;
  QFont font;          // at kFontUnitPixels
  QFontMetricsF unit;  // of font
  double scale;        // device pixels per pixel of font
  FontMetrics metrics;
  double ascent = 0;
};

PainterSurface::PainterSurface(QPainter& painter) : painter_(painter), device_(painter.device()) {
  // The device font must be described before SelectDefaultFont, which resolves it.
  deviceFont_.height = -DeviceEm(device_);
  deviceFont_.face = std::string(kDeviceFontFamily);
  SelectDefaultFont();
}

PainterSurface::~PainterSurface() = default;

int PainterSurface::PixelsPerInchX() const { return device_->logicalDpiX(); }
int PainterSurface::PixelsPerInchY() const { return device_->logicalDpiY(); }
int PainterSurface::PageWidth() const { return device_->width(); }
int PainterSurface::PageHeight() const { return device_->height(); }

PageRect PainterSurface::PrintableArea() const {
  const PageRect paper{0, 0, PageWidth(), PageHeight()};
  const auto* paged = dynamic_cast<const QPagedPaintDevice*>(device_);
  if (paged == nullptr) return paper;
  const QPageLayout layout = paged->pageLayout();
  // Outside full page mode the device's coordinates already start inside the margins, so taking
  // them off again would count them twice.
  if (layout.mode() != QPageLayout::FullPageMode) return paper;
  const QMargins margins = layout.marginsPixels(device_->logicalDpiY());
  // With a paper of 4960 by 7016 pixels and margins of 100 all round, the area runs from (100,
  // 100) to (4860, 6916).
  return {margins.left(), margins.top(), paper.right - margins.right(),
          paper.bottom - margins.bottom()};
}

// Gives the cached font for an equal description, or makes it. Const measuring calls come here
// too, which is why the cache is mutable.
const PainterSurface::Font& PainterSurface::Resolve(const FontDescription& description) const {
  for (const auto& font : fonts_)
    if (font->description == description) return *font;
  auto font = std::make_unique<Font>(description, device_);
  // The vector holds pointers, so a Font stays in place when the vector grows; current_ and the
  // references handed out depend on that. Fonts are kept until the surface goes.
  fonts_.push_back(std::move(font));
  return *fonts_.back();
}

const PainterSurface::Font& PainterSurface::Current() const {
  return current_ != nullptr ? *current_ : Resolve(deviceFont_);
}

FontMetrics PainterSurface::DefaultFontMetrics() const { return Resolve(deviceFont_).metrics; }

void PainterSurface::SelectFont(const FontDescription& font) {
  current_ = &Resolve(font);
  painter_.setFont(current_->font);
}

void PainterSurface::SelectDefaultFont() {
  // Cleared first, as Current falls back to the device font only when this is null.
  current_ = nullptr;
  painter_.setFont(Current().font);
}

FontMetrics PainterSurface::Metrics() const { return Current().metrics; }

int PainterSurface::TextWidth(std::string_view text) const {
  const Font& font = Current();
  // Rounded once for the whole string, not per character: an advance of 250.4 at scale 0.83 is
  // 207.8, so 208.
  return static_cast<int>(std::lround(font.unit.horizontalAdvance(FromUtf8(text)) * font.scale));
}

void PainterSurface::DrawTextLine(std::string_view line, int x, int top) {
  const Font& font = Current();
  // Set on each call, so the line is drawn in the current font whatever the painter was last
  // given.
  painter_.setFont(font.font);
  painter_.setPen(QPen(Qt::black, 1));
  // Qt loads a face at whole pixel sizes only: the exact size is the unit size scaled.
  painter_.save();
  // The painter puts text on its baseline, so the ascent is added to the top. The move comes
  // before the scaling because x and top are device pixels; the other way round they would be
  // scaled too.
  painter_.translate(x, top + font.ascent);
  painter_.scale(font.scale, font.scale);
  painter_.drawText(QPointF(0, 0), FromUtf8(line));
  painter_.restore();
}

void PainterSurface::DrawLine(int x0, int y0, int x1, int y1) {
  painter_.setPen(QPen(Qt::black, 1));
  painter_.drawLine(x0, y0, x1, y1);
}

void PainterSurface::FillRectangle(const PageRect& rect) {
  // The right and bottom edges are not filled: left 10 and right 14 paint the four columns 10 to
  // 13.
  painter_.fillRect(QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top),
                    Qt::black);
}

QString PainterSurface::FamilyInUse() const { return QFontInfo(Current().font).family(); }

}  // namespace kelvora
