// Writes the lines kvtool report draws for a day file, as bench/report_baseline/main.cpp reads
// them: the analysis laid out as kvtool lays it out, measured by kvtool's PDF document, with
// every text, rule and bar it draws written down instead of drawn.
//
//   report_lines DAY.kv2 OUT.lines
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "day/DayArchive.h"
#include "day/DayModel.h"
#include "food/Foods.h"
#include "printout/AnalysisReport.h"
#include "printout/PdfDocument.h"
#include "printout/ReportFont.h"

namespace kelvora {
namespace {

constexpr double kPointsPerInch = 72;

// Measures with the PDF document and writes down what it is asked to draw.
class LineWriter final : public Surface {
 public:
  LineWriter(PdfDocument& pdf, std::ostream& out) : pdf_(pdf), out_(out) {}

  int PixelsPerInchX() const override { return pdf_.PixelsPerInchX(); }
  int PixelsPerInchY() const override { return pdf_.PixelsPerInchY(); }
  int PageWidth() const override { return pdf_.PageWidth(); }
  int PageHeight() const override { return pdf_.PageHeight(); }
  FontMetrics DefaultFontMetrics() const override { return pdf_.DefaultFontMetrics(); }
  void SelectFont(const FontDescription& font) override {
    pdf_.SelectFont(font);
    font_ = font;
  }
  void SelectDefaultFont() override {
    pdf_.SelectDefaultFont();
    font_.reset();
  }
  FontMetrics Metrics() const override { return pdf_.Metrics(); }
  int TextWidth(std::string_view text) const override { return pdf_.TextWidth(text); }
  void DrawLine(int x0, int y0, int x1, int y1) override {
    out_ << "line\t" << x0 << '\t' << y0 << '\t' << x1 << '\t' << y1 << '\n';
  }
  void FillRectangle(const PageRect& r) override {
    out_ << "rect\t" << r.left << '\t' << r.top << '\t' << r.right << '\t' << r.bottom << '\n';
  }
  void NewPage() {
    // The papers are whole points.
    out_ << "page\t" << std::lround(PageWidth() * kPointsPerInch / PixelsPerInchX()) << '\t'
         << std::lround(PageHeight() * kPointsPerInch / PixelsPerInchY()) << '\n';
    written_.reset();
  }

 private:
  void DrawTextLine(std::string_view line, int x, int top) override {
    FontDescription font;
    font.face = std::string(kDeviceFontFamily);
    font.height = DefaultFontMetrics().height;
    if (font_) font = *font_;
    if (!written_ || !(*written_ == font)) {
      out_ << "font\t" << font.face << '\t' << font.weight << '\t' << (font.italic ? 1 : 0) << '\t'
           << font.height << '\n';
      written_ = font;
    }
    out_ << "text\t" << x << '\t' << top << '\t' << line << '\n';
  }

  PdfDocument& pdf_;
  std::ostream& out_;
  std::optional<FontDescription> font_;     // nothing: the device's own
  std::optional<FontDescription> written_;  // the font the lines last named
};

}  // namespace
}  // namespace kelvora

int main(int argc, char** argv) {
  using namespace kelvora;
  if (argc != 3) {
    std::fprintf(stderr, "usage: report_lines DAY.kv2 OUT.lines\n");
    return 64;
  }
  Meals meals;
  if (ReadDayFile(argv[1], meals) != FileError::None) {
    std::fprintf(stderr, "report_lines: cannot read %s\n", argv[1]);
    return 1;
  }
  std::string why;
  const std::unique_ptr<PdfDocument> pdf = NewPdfDocument(KV_PDF_MODULE, {}, why);
  if (!pdf) {
    std::fprintf(stderr, "report_lines: %s\n", why.c_str());
    return 1;
  }
  std::ofstream out(argv[2]);
  LineWriter writer(*pdf, out);
  const std::string title = std::filesystem::path(argv[1]).filename().string();
  AnalysisReport report;
  report.Prepare(AnalysisInputOfDay(DayModel(BuiltInFoods(), std::move(meals)), title, 30));
  report.Begin(writer, true);
  for (bool more = true; more;) {
    writer.NewPage();
    more = report.PrintPage(writer);
  }
  report.End(writer);
  out.close();
  return out ? 0 : 1;
}
