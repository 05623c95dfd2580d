// The yardstick of bench/report.sh: a minimal cairo program that draws the lines of a report,
// as bench/report_baseline/lines.cpp writes them, into a PDF file. Fonts come from cairo's own
// font selection (fontconfig), texts become glyphs with cairo's own character map, and each
// face's texts of a page are drawn with one call, with their characters for copying out (cairo
// weighs every drawing call of a page before it writes it). Nothing is measured, wrapped,
// aligned or shaped. With KV_BASELINE_PER_LINE=1 each text is drawn with a call of its own.
//
//   report_baseline LINES OUT.pdf
//
// LINES: one drawing a line, its fields apart by tabs, in device units of 600 per inch:
//   page WIDTH_PT HEIGHT_PT        a new page of that size in points
//   font FAMILY WEIGHT ITALIC CELL the font of the texts that follow (CELL: ascent + descent)
//   text X TOP TEXT                a text with its left end at X and its top at TOP
//   line X0 Y0 X1 Y1               a thin line
//   rect LEFT TOP RIGHT BOTTOM     a filled black bar
#include <cairo-pdf.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr double kUnitsPerInch = 600;
constexpr double kPointsPerInch = 72;
constexpr double kUnitSize = 1000;
constexpr int kBoldFrom = 600;

std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  for (std::size_t start = 0;;) {
    const std::size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab - start));
    if (tab == std::string_view::npos) return fields;
    start = tab + 1;
  }
}

double Number(std::string_view field) {
  double value = 0;
  std::from_chars(field.data(), field.data() + field.size(), value);
  return value;
}

// The texts of a page in one face and size, drawn together.
struct Batch {
  cairo_scaled_font_t* font = nullptr;
  std::string text;
  std::vector<cairo_glyph_t> glyphs;
  std::vector<cairo_text_cluster_t> clusters;
};

class Pages {
 public:
  explicit Pages(bool perLine) : perLine_(perLine) {}
  ~Pages() {
    for (Batch& batch : batches_) cairo_scaled_font_destroy(batch.font);
    if (cr_ != nullptr) cairo_destroy(cr_);
    if (surface_ != nullptr) cairo_surface_destroy(surface_);
  }

  void Page(const char* path, double width, double height) {
    if (surface_ == nullptr) {
      surface_ = cairo_pdf_surface_create(path, width, height);
      cr_ = cairo_create(surface_);
      cairo_scale(cr_, kPointsPerInch / kUnitsPerInch, kPointsPerInch / kUnitsPerInch);
      cairo_set_line_width(cr_, 1);
    } else {
      Flush();
      cairo_show_page(cr_);
    }
  }

  // A face of the family whose ascent and descent together are cell.
  void Font(std::string_view family, int weight, bool italic, double cell) {
    const std::string name(family);
    cairo_select_font_face(cr_, name.c_str(),
                           italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                           weight >= kBoldFrom ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr_, kUnitSize);
    cairo_font_extents_t extents;
    cairo_font_extents(cr_, &extents);
    cairo_set_font_size(cr_, cell * kUnitSize / (extents.ascent + extents.descent));
    cairo_font_extents(cr_, &extents);
    ascent_ = extents.ascent;
  }

  void Text(double x, double top, std::string_view text) {
    if (perLine_) {
      const std::string line(text);
      cairo_move_to(cr_, x, top + ascent_);
      cairo_show_text(cr_, line.c_str());
      return;
    }
    cairo_scaled_font_t* font = cairo_get_scaled_font(cr_);
    Batch* batch = nullptr;
    for (Batch& b : batches_)
      if (b.font == font) batch = &b;
    if (batch == nullptr) {
      batches_.push_back({cairo_scaled_font_reference(font), {}, {}, {}});
      batch = &batches_.back();
    }
    cairo_glyph_t* glyphs = nullptr;
    int glyphCount = 0;
    cairo_text_cluster_t* clusters = nullptr;
    int clusterCount = 0;
    cairo_text_cluster_flags_t flags{};
    if (cairo_scaled_font_text_to_glyphs(
            font, x, top + ascent_, text.data(), static_cast<int>(text.size()), &glyphs,
            &glyphCount, &clusters, &clusterCount, &flags) == CAIRO_STATUS_SUCCESS) {
      batch->glyphs.insert(batch->glyphs.end(), glyphs, glyphs + glyphCount);
      batch->clusters.insert(batch->clusters.end(), clusters, clusters + clusterCount);
      batch->text.append(text);
    }
    cairo_glyph_free(glyphs);
    cairo_text_cluster_free(clusters);
  }

  void Line(double x0, double y0, double x1, double y1) {
    cairo_move_to(cr_, x0, y0);
    cairo_line_to(cr_, x1, y1);
    cairo_stroke(cr_);
  }

  void Bar(double left, double top, double right, double bottom) {
    cairo_rectangle(cr_, left, top, right - left, bottom - top);
    cairo_fill(cr_);
  }

  bool Started() const { return cr_ != nullptr; }

  cairo_status_t Finish() {
    Flush();
    cairo_surface_finish(surface_);
    return cairo_surface_status(surface_);
  }

 private:
  void Flush() {
    for (Batch& batch : batches_) {
      cairo_set_scaled_font(cr_, batch.font);
      cairo_show_text_glyphs(cr_, batch.text.data(), static_cast<int>(batch.text.size()),
                             batch.glyphs.data(), static_cast<int>(batch.glyphs.size()),
                             batch.clusters.data(), static_cast<int>(batch.clusters.size()),
                             cairo_text_cluster_flags_t{});
      cairo_scaled_font_destroy(batch.font);
    }
    batches_.clear();
  }

  bool perLine_;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
  double ascent_ = 0;
  std::vector<Batch> batches_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: report_baseline LINES OUT.pdf\n");
    return 64;
  }
  std::ifstream in(argv[1], std::ios::binary);
  const std::string lines{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const char* perLine = std::getenv("KV_BASELINE_PER_LINE");
  Pages pages(perLine != nullptr && std::string_view(perLine) == "1");
  for (std::size_t start = 0; start < lines.size();) {
    std::size_t end = lines.find('\n', start);
    if (end == std::string::npos) end = lines.size();
    const std::vector<std::string_view> f =
        Fields(std::string_view(lines).substr(start, end - start));
    start = end + 1;
    if (f[0] == "page" && f.size() == 3) {
      pages.Page(argv[2], Number(f[1]), Number(f[2]));
    } else if (!pages.Started()) {
      continue;
    } else if (f[0] == "font" && f.size() == 5) {
      pages.Font(f[1], static_cast<int>(Number(f[2])), f[3] == "1", Number(f[4]));
    } else if (f[0] == "text" && f.size() == 4) {
      pages.Text(Number(f[1]), Number(f[2]), f[3]);
    } else if (f[0] == "line" && f.size() == 5) {
      pages.Line(Number(f[1]), Number(f[2]), Number(f[3]), Number(f[4]));
    } else if (f[0] == "rect" && f.size() == 5) {
      pages.Bar(Number(f[1]), Number(f[2]), Number(f[3]), Number(f[4]));
    }
  }
  if (!pages.Started()) {
    std::fprintf(stderr, "report_baseline: no page in %s\n", argv[1]);
    return 1;
  }
  const cairo_status_t status = pages.Finish();
  if (status != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "report_baseline: %s\n", cairo_status_to_string(status));
    return 1;
  }
  return 0;
}
