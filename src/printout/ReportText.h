// Pieces both printouts draw the same way.
#pragma once

#include <string>
#include <string_view>

#include "printout/Surface.h"

namespace kelvora {

// The label of value column nutrient (0..4) in the font in use: its name, or its short name
// when the name is wider than width.
std::string ColumnLabel(const Surface& surface, int nutrient, int width);
// "(" unit ")", or "(" short unit ")" when that is wider than width.
std::string UnitLabel(const Surface& surface, int nutrient, int width);

// text as one line in the column from left to right, top at y, in font, aligned as align. A
// text wider than the column is drawn in a smaller size of font that fits it, so that it never
// runs into the column beside it or past a margin. font is selected afterwards.
void DrawInColumn(Surface& surface, std::string_view text, const FontDescription& font, int left,
                  int right, int y, int bottom, TextAlign align = TextAlign::Right);

// Taken at the start of every job from the device's own font; with a font the user has chosen,
// each the larger of the device font's and the chosen font's, so that a font larger than the
// device's keeps its lines and columns apart.
struct JobMetrics {
  int lineHeight = 0;  // H: tmHeight, the unit of all vertical spacing
  int charWidth = 0;   // W: tmAveCharWidth
  int gap = 0;         // H / 6, below each line of a list
};
// Leaves the device's own font selected.
JobMetrics TakeJobMetrics(Surface& surface, const FontDescription& base, bool chosen);

// The font and metrics of one job of a report printed page by page: Prepare, Begin, PrintPage
// until it gives false (or the job is cancelled), End.
class ReportJob {
 public:
  // Takes the job metrics. With makeDefaultFont the base font first becomes DefaultReportFont
  // of the device's own font; otherwise it is the one set before. Leaves the device's own font
  // selected.
  void Begin(Surface& surface, bool makeDefaultFont);
  // chosen: the user chose it (not the default made from the device's font).
  void SetBaseFont(const FontDescription& font, bool chosen = false) {
    base_ = font;
    chosen_ = chosen;
  }
  const FontDescription& BaseFont() const { return base_; }
  // Selects the device's own font back.
  void End(Surface& surface);

  const JobMetrics& Metrics() const { return metrics_; }
  // Whether a page could not be laid out for want of memory; the job then ends.
  bool Failed() const { return failed_; }

 protected:
  FontDescription base_;
  JobMetrics metrics_;
  bool failed_ = false;

 private:
  bool chosen_ = false;
};

// The page within half an inch of the paper's edge on every side, never beyond where the
// device prints; the top is the printable area's, where a header starts at the highest.
PageRect HalfInchMargins(const Surface& surface);

// text as one line with its top left corner at (x, y).
void DrawTextAt(Surface& surface, std::string_view text, int x, int y);
// text as one line right-aligned against right, top at y.
void DrawTextRight(Surface& surface, std::string_view text, int left, int right, int y);

}  // namespace kelvora
