/*
 * Fits text and spacing to the surface a report prints on. The label functions measure in whatever
 * font is selected, so the caller selects it first; DrawInColumn selects the font it is given and
 * shrinks a copy of it as needed. ReportJob frames a job: Begin settles the base font and takes
 * the metrics for the layout, End goes back to the device's font.
 */
#include "printout/ReportText.h"

#include <algorithm>
#include <cstdlib>

#include "food/FoodTable.h"
#include "printout/ReportFont.h"

namespace kelvora {

std::string ColumnLabel(const Surface& surface, int nutrient, int width) {
  const std::string_view name = NutrientName(nutrient);
  // The short name is returned unmeasured, so it may still be wider than width.
  if (surface.TextWidth(name) > width) return std::string(NutrientShortName(nutrient));
  return std::string(name);
}

std::string UnitLabel(const Surface& surface, int nutrient, int width) {
  std::string label = "(" + std::string(NutrientUnit(nutrient)) + ")";
  if (surface.TextWidth(label) > width)
    label = "(" + std::string(NutrientShortUnit(nutrient)) + ")";
  return label;
}

void DrawInColumn(Surface& surface, std::string_view text, const FontDescription& font, int left,
                  int right, int y, int bottom, TextAlign align) {
  surface.SelectFont(font);
  const int room = right - left;
  FontDescription fitted = font;
  // A height of -100 with a text 1200 wide and room for 900 becomes -100 * 900 / 1200 = -75. The
  // text is then measured again, as its width need not shrink in exact proportion. A column
  // without room is not scaled for at all.
  for (int width = surface.TextWidth(text); width > room && room > 0 && std::abs(fitted.height) > 1;
       width = surface.TextWidth(text)) {
    // The size follows the height, of either sign (cell or character height); at least one
    // unit smaller each time.
    const auto scaled = [&](int value) {
      // The product is formed in long long so that it cannot overflow int before the division.
      const int smaller = static_cast<int>(static_cast<long long>(value) * room / width);
      return smaller != value ? smaller : value - (value > 0 ? 1 : -1);
    };
    fitted.height = scaled(fitted.height);
    if (fitted.width > 1) fitted.width = scaled(fitted.width);
    surface.SelectFont(fitted);
  }
  surface.DrawText(text, {left, y, right, bottom}, align, false);
  if (!(fitted == font)) surface.SelectFont(font);
}

JobMetrics TakeJobMetrics(Surface& surface, const FontDescription& base, bool chosen) {
  const FontMetrics device = surface.DefaultFontMetrics();
  JobMetrics metrics;
  metrics.lineHeight = device.height;
  metrics.charWidth = device.averageCharWidth;
  if (chosen) {
    surface.SelectFont(base);
    const FontMetrics font = surface.Metrics();
    surface.SelectDefaultFont();
    // A device height of 160 and a chosen font of 240 give lines of 240 and a gap of 40.
    metrics.lineHeight = std::max(metrics.lineHeight, font.height);
    metrics.charWidth = std::max(metrics.charWidth, font.averageCharWidth);
  }
  metrics.gap = metrics.lineHeight / 6;
  return metrics;
}

void ReportJob::Begin(Surface& surface, bool makeDefaultFont) {
  // Has to come before the metrics are taken: SetBaseFont also clears chosen_ here, so the metrics
  // stay those of the device's font.
  if (makeDefaultFont) SetBaseFont(DefaultReportFont(surface.DefaultFontMetrics()));
  metrics_ = TakeJobMetrics(surface, base_, chosen_);
}

void ReportJob::End(Surface& surface) { surface.SelectDefaultFont(); }

PageRect HalfInchMargins(const Surface& surface) {
  const PageRect area = surface.PrintableArea();
  const int mx = surface.PixelsPerInchX() / 2;
  const int my = surface.PixelsPerInchY() / 2;
  return {std::max(mx, area.left), area.top, std::min(surface.PageWidth() - mx, area.right),
          std::min(surface.PageHeight() - my, area.bottom)};
}

void DrawTextAt(Surface& surface, std::string_view text, int x, int y) {
  surface.DrawText(text, {x, y, surface.PageWidth(), surface.PageHeight()}, TextAlign::Left, false);
}

void DrawTextRight(Surface& surface, std::string_view text, int left, int right, int y) {
  surface.DrawText(text, {left, y, right, surface.PageHeight()}, TextAlign::Right, false);
}

}  // namespace kelvora
