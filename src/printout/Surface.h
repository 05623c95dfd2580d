// What a printout draws on: a printer's page, a PDF page, or a recording in the tests.
// Coordinates are device units of the page, origin at the top left corner of the paper,
// y growing downwards, so that a printout measures its margins from the paper's edge and
// lays a day out alike on every device with the same paper.
#pragma once

#include <string>
#include <string_view>

#include "printout/TextLayout.h"

namespace kelvora {

// The fields of a font description that reach the device (those of a Windows LOGFONT).
struct FontDescription {
  int height = 0;  // character cell height in device units (positive)
  int width = 0;   // average character width; 0 lets the face decide
  int escapement = 0;
  int orientation = 0;
  int weight = 400;  // 100 thin .. 400 normal .. 700 bold .. 900 black
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  int charSet = 0;
  int outPrecision = 0;
  int clipPrecision = 0;
  int quality = 0;
  int pitchAndFamily = 0;  // 16: roman family, default pitch
  std::string face;        // up to 31 characters
  friend bool operator==(const FontDescription&, const FontDescription&) = default;
};

// The metrics of a selected font, as the device measures it.
struct FontMetrics {
  int height = 0;            // tmHeight: the character cell
  int averageCharWidth = 0;  // tmAveCharWidth
  int externalLeading = 0;   // tmExternalLeading
  friend bool operator==(const FontMetrics&, const FontMetrics&) = default;
};

struct PageRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int Width() const { return right - left; }
  friend bool operator==(const PageRect&, const PageRect&) = default;
};

enum class TextAlign { Left, Centre, Right };

class Surface {
 public:
  virtual ~Surface() = default;

  // LOGPIXELSX and LOGPIXELSY: device units per inch.
  virtual int PixelsPerInchX() const = 0;
  virtual int PixelsPerInchY() const = 0;
  // The paper in device units.
  virtual int PageWidth() const = 0;
  virtual int PageHeight() const = 0;
  // Where the device prints: the paper less the margins its page setup keeps. The printouts
  // keep their own margins and move in where these are wider.
  virtual PageRect PrintableArea() const { return {0, 0, PageWidth(), PageHeight()}; }

  // The device's own font, in use until the first SelectFont and again after
  // SelectDefaultFont.
  virtual FontMetrics DefaultFontMetrics() const = 0;
  virtual void SelectFont(const FontDescription& font) = 0;
  virtual void SelectDefaultFont() = 0;
  // The metrics of the font in use.
  virtual FontMetrics Metrics() const = 0;

  // Texts are UTF-8 and drawn as they stand (no "&" prefix processing).
  // Width of text on one line in the font in use.
  virtual int TextWidth(std::string_view text) const = 0;
  // Height of text word-wrapped to width: the number of lines times the line height. Every
  // surface wraps with WrapText (printout/TextLayout.h) and its own TextWidth, so that all of
  // them break a text into the same lines.
  int WrappedHeight(std::string_view text, int width) const;
  // Draws text with its top at box.top: one line aligned within box.left..box.right, or,
  // with wrap, word-wrapped to the box's width with each line aligned. Returns the height
  // it took. Each line is drawn by DrawTextLine; a surface that records calls may take them
  // whole instead.
  virtual int DrawText(std::string_view text, const PageRect& box, TextAlign align, bool wrap);
  // A thin black line (the default pen).
  virtual void DrawLine(int x0, int y0, int x1, int y1) = 0;
  // A rectangle filled black and outlined with the default pen (a bar of the printouts).
  virtual void FillRectangle(const PageRect& rect) = 0;

 protected:
  // One line of text in the font in use, its left end at x and its top at top.
  virtual void DrawTextLine(std::string_view line, int x, int top) = 0;
  // How WrappedHeight and DrawText measure the pieces of text they try as lines: TextWidth,
  // unless a surface has a quicker way to the same widths.
  virtual TextMeasure LineMeasure(std::string_view text) const;
};

}  // namespace kelvora
