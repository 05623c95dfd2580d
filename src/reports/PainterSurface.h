// The printouts' drawing surface on a QPainter: a printer, a PDF file, the print preview.
//
// The printouts (printout/AnalysisReport.h, printout/PlanReport.h) draw on it as on any
// Surface; device units are the paint device's pixels, from the paper's corner on a printer in
// full page mode (as the program printer is):
//   QPainter painter(&printouts.printer.Printer());  // reports/Printing.h
//   PainterSurface surface(painter);
//   PlanReport report;
//   report.Prepare(input, printouts.font.IfMade());  // reports/PrinterFont.h
//   for (bool more = true; more;) {
//     more = report.PrintPage(surface);
//     if (more) printouts.printer.Printer().newPage();
//   }
//
// Fonts: a description's face is asked of fontconfig through Qt; a face that is missing takes
// its metric-compatible stand-in from fontconfig's aliases ("Times New Roman" is drawn in
// Liberation Serif), so the pages measure as they would with the face itself. A positive
// height is the character cell (ascent + descent), a negative one the character height, as in
// a Windows LOGFONT. The device's own font is kDeviceFontFamily at kDeviceFontPoints
// (printout/ReportFont.h), the font kvtool's PDF takes as the printer's, so both lay a day out
// alike.
#pragma once

#include <QFont>
#include <memory>
#include <string_view>
#include <vector>

#include "printout/Surface.h"

class QPaintDevice;
class QPainter;

namespace kelvora {

class PainterSurface final : public Surface {
 public:
  // painter is active on its device and outlives the surface. The device's own font is
  // selected.
  explicit PainterSurface(QPainter& painter);
  ~PainterSurface() override;
  PainterSurface(const PainterSurface&) = delete;
  PainterSurface& operator=(const PainterSurface&) = delete;

  int PixelsPerInchX() const override;
  int PixelsPerInchY() const override;
  int PageWidth() const override;
  int PageHeight() const override;
  // A printer or PDF writer painting the whole paper (full page mode): the paper less the
  // margins of its page layout. Any other device: all of it.
  PageRect PrintableArea() const override;

  FontMetrics DefaultFontMetrics() const override;
  void SelectFont(const FontDescription& font) override;
  void SelectDefaultFont() override;
  FontMetrics Metrics() const override;

  int TextWidth(std::string_view text) const override;
  void DrawLine(int x0, int y0, int x1, int y1) override;
  void FillRectangle(const PageRect& rect) override;

  // The family the font in use is drawn with ("Liberation Serif").
  QString FamilyInUse() const;

 private:
  void DrawTextLine(std::string_view line, int x, int top) override;

  struct Font;
  const Font& Resolve(const FontDescription& description) const;
  const Font& Current() const;

  QPainter& painter_;
  QPaintDevice* device_;
  FontDescription deviceFont_;
  mutable std::vector<std::unique_ptr<Font>> fonts_;
  const Font* current_ = nullptr;  // null: the device's own font
};

// The Qt font a description is drawn with, at kFontUnitPixels: Qt loads a face at whole pixel
// sizes only, so the surface draws it scaled to EmOf, the description's character height in
// pixels of device. (Unhinted advances are exact at any size; at printer sizes of several
// hundred pixels Qt keeps no glyph cache, and a page takes twice as long.)
inline constexpr int kFontUnitPixels = 100;
QFont QtFontOf(const FontDescription& description);
double EmOf(const FontDescription& description, const QPaintDevice* device);

// MulDiv of Windows: a × b / c rounded to the nearest, halves away from zero; -1 for c = 0.
int MulDiv(int a, int b, int c);

}  // namespace kelvora
