// A page that notes every text, line and bar drawn on it, with simple exact metrics: the
// device's own font is 100 high with characters 40 wide and an external leading of 10.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/UnicodeText.h"
#include "printout/Surface.h"

namespace kelvora::test {

struct Drawn {
  std::string text;  // empty for a line or a bar
  PageRect box;
  TextAlign align = TextAlign::Left;
};

class PlanRecordingSurface : public Surface {
 public:
  static constexpr FontMetrics kDeviceFont{100, 40, 10};

  explicit PlanRecordingSurface(int width = 4800, int height = 6600)
      : width_(width), height_(height) {}

  int PixelsPerInchX() const override { return kPpi; }
  int PixelsPerInchY() const override { return kPpi; }
  int PageWidth() const override { return width_; }
  int PageHeight() const override { return height_; }
  FontMetrics DefaultFontMetrics() const override { return kDeviceFont; }
  void SelectFont(const FontDescription&) override {}
  void SelectDefaultFont() override {}
  FontMetrics Metrics() const override { return kDeviceFont; }
  int TextWidth(std::string_view text) const override {
    return static_cast<int>(CharacterCount(text)) * kDeviceFont.averageCharWidth;
  }
  int DrawText(std::string_view text, const PageRect& box, TextAlign align, bool wrap) override {
    Page().push_back({std::string(text), box, align});
    return wrap ? WrappedHeight(text, box.Width()) : kDeviceFont.height;
  }
  void DrawLine(int x0, int y0, int x1, int y1) override {
    Page().push_back({"", {x0, y0, x1, y1}});
  }
  void FillRectangle(const PageRect& rect) override { Page().push_back({"", rect}); }

  void NewPage() { pages_.emplace_back(); }
  const std::vector<std::vector<Drawn>>& Pages() const { return pages_; }

  // The texts of page drawn with their top at y, left to right as drawn.
  std::vector<std::string> Line(std::size_t page, int y) const {
    std::vector<std::string> texts;
    for (const Drawn& d : pages_.at(page))
      if (!d.text.empty() && d.box.top == y) texts.push_back(d.text);
    return texts;
  }
  // The first text call of text on page, or null.
  const Drawn* Find(std::size_t page, std::string_view text) const {
    for (const Drawn& d : pages_.at(page))
      if (d.text == text) return &d;
    return nullptr;
  }

 private:
  // Texts are noted whole, as the printout asks for them.
  void DrawTextLine(std::string_view, int, int) override {}
  static constexpr int kPpi = 600;
  std::vector<Drawn>& Page() {
    if (pages_.empty()) pages_.emplace_back();
    return pages_.back();
  }
  int width_;
  int height_;
  std::vector<std::vector<Drawn>> pages_;
};

}  // namespace kelvora::test
