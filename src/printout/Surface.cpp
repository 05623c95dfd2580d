/*
 * Breaks text into lines and places them, leaving the measuring and drawing of a line to TextWidth
 * and DrawTextLine. WrappedHeight and DrawText share the wrapping and the line height, so a height
 * measured beforehand matches the one drawn.
 */
#include "printout/Surface.h"

#include <vector>

namespace kelvora {

// The result holds this, so it must not outlive the surface.
TextMeasure Surface::LineMeasure(std::string_view) const {
  return [this](std::string_view line) { return TextWidth(line); };
}

int Surface::WrappedHeight(std::string_view text, int width) const {
  return static_cast<int>(WrapText(text, width, LineMeasure(text)).size()) * Metrics().height;
}

int Surface::DrawText(std::string_view text, const PageRect& box, TextAlign align, bool wrap) {
  const std::vector<std::string_view> lines =
      wrap ? WrapText(text, box.Width(), LineMeasure(text)) : std::vector<std::string_view>{text};
  const int height = Metrics().height;
  int top = box.top;
  for (std::string_view line : lines) {
    int x = box.left;
    if (align == TextAlign::Right)
      x = box.right - TextWidth(line);
    else if (align == TextAlign::Centre)
      x = box.left + (box.Width() - TextWidth(line)) / 2;
    DrawTextLine(line, x, top);
    top += height;
  }
  return static_cast<int>(lines.size()) * height;
}

}  // namespace kelvora
