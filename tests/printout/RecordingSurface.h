// A surface with simple, exact metrics that records every call, page by page.
#pragma once

#include <cstdlib>
#include <optional>
#include <ostream>
#include <string_view>
#include <vector>

#include "base/UnicodeText.h"
#include "printout/Surface.h"
#include "printout/TextLayout.h"

namespace kelvora::test {

// One drawing call, with the font in use (nothing: the device's own font).
struct Call {
  enum class Kind { Text, Line, Rectangle };
  Kind kind = Kind::Text;
  std::optional<FontDescription> font;
  std::string text;
  PageRect box;  // the text's box, the rectangle, or the line from (left, top) to (right, bottom)
  TextAlign align = TextAlign::Left;
  bool wrap = false;
  friend bool operator==(const Call&, const Call&) = default;
};

using Page = std::vector<Call>;

inline void PrintTo(const Call& call, std::ostream* out) {
  static constexpr const char* kKinds[] = {"text", "line", "rectangle"};
  *out << kKinds[static_cast<int>(call.kind)] << " \"" << call.text << "\" {" << call.box.left
       << ", " << call.box.top << ", " << call.box.right << ", " << call.box.bottom << "} align "
       << static_cast<int>(call.align) << (call.wrap ? " wrap" : "") << " font ";
  if (call.font)
    *out << call.font->face << " " << call.font->height << " " << call.font->weight
         << (call.font->italic ? " italic" : "");
  else
    *out << "device";
}

// Every character of a font is half its height wide, three fifths from weight 600 on; the
// device's own font is 100 high with characters 40 wide and an external leading of 10. A
// font's external leading is a tenth of its height. Heights below zero count as their size.
class RecordingSurface : public Surface {
 public:
  static constexpr FontMetrics kDeviceFont{100, 40, 10};

  explicit RecordingSurface(int width = 4800, int height = 6600, int ppi = 600)
      : width_(width), height_(height), ppi_(ppi) {}

  int PixelsPerInchX() const override { return ppi_; }
  int PixelsPerInchY() const override { return ppi_; }
  int PageWidth() const override { return width_; }
  int PageHeight() const override { return height_; }
  FontMetrics DefaultFontMetrics() const override { return kDeviceFont; }
  void SelectFont(const FontDescription& font) override { font_ = font; }
  void SelectDefaultFont() override { font_.reset(); }
  FontMetrics Metrics() const override {
    if (!font_) return kDeviceFont;
    const int h = std::abs(font_->height);
    return {h, CharWidth(), h / 10};
  }
  int TextWidth(std::string_view text) const override {
    return static_cast<int>(CharacterCount(text)) * CharWidth();
  }
  int DrawText(std::string_view text, const PageRect& box, TextAlign align, bool wrap) override {
    Record({Call::Kind::Text, font_, std::string(text), box, align, wrap});
    return wrap ? WrappedHeight(text, box.Width()) : Metrics().height;
  }
  void DrawLine(int x0, int y0, int x1, int y1) override {
    Record({Call::Kind::Line, font_, "", {x0, y0, x1, y1}});
  }
  void FillRectangle(const PageRect& rect) override {
    Record({Call::Kind::Rectangle, font_, "", rect});
  }

  std::vector<std::string_view> Lines(std::string_view text, int width) const {
    return WrapText(text, width, [this](std::string_view line) { return TextWidth(line); });
  }

  void NewPage() { pages_.emplace_back(); }
  const std::vector<Page>& Pages() const { return pages_; }

 private:
  // Texts are recorded whole, as the layout asks for them.
  void DrawTextLine(std::string_view, int, int) override {}
  int CharWidth() const {
    if (!font_) return kDeviceFont.averageCharWidth;
    const int h = std::abs(font_->height);
    return font_->weight >= 600 ? h * 3 / 5 : h / 2;
  }
  void Record(Call call) {
    if (pages_.empty()) pages_.emplace_back();
    pages_.back().push_back(std::move(call));
  }

  int width_;
  int height_;
  int ppi_;
  std::optional<FontDescription> font_;
  std::vector<Page> pages_;
};

// The first text call of page whose text is text, or null.
inline const Call* FindText(const Page& page, std::string_view text) {
  for (const Call& call : page)
    if (call.kind == Call::Kind::Text && call.text == text) return &call;
  return nullptr;
}

inline std::vector<std::string> Texts(const Page& page) {
  std::vector<std::string> texts;
  for (const Call& call : page)
    if (call.kind == Call::Kind::Text) texts.push_back(call.text);
  return texts;
}

// A prepared job of report printed whole, each page on a new page of surface, as the print
// loop does; a job that never ends stops at a hundred pages.
template <class Report>
std::vector<Page> PrintAllPages(Report& report, RecordingSurface& surface) {
  report.Begin(surface, true);
  constexpr int kPageLimit = 100;
  for (int i = 0; i < kPageLimit; ++i) {
    surface.NewPage();
    if (!report.PrintPage(surface)) break;
  }
  report.End(surface);
  return surface.Pages();
}

}  // namespace kelvora::test
