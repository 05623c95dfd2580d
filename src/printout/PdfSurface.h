// A surface that writes a PDF 1.4 document: pages of a printer with 600 device units per inch,
// text in TrueType fonts of the system, embedded as subsets so every viewer shows the same.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/FileError.h"
#include "printout/FontCatalog.h"
#include "printout/Surface.h"

namespace kelvora {

enum class PaperSize { A4, Letter };

struct PdfOptions {
  PaperSize paper = PaperSize::A4;
  int resolution = 600;  // device units per inch
  std::vector<std::filesystem::path> fontFolders = SystemFontFolders();
  std::string title;  // the document's title in its information dictionary
};

// The device's own font: what a printer driver gives before any font is selected.
inline constexpr std::string_view kDeviceFontFamily = "DejaVu Sans";
inline constexpr int kDeviceFontPoints = 10;

class PdfSurface final : public Surface {
 public:
  explicit PdfSurface(PdfOptions options = {});
  ~PdfSurface() override;
  PdfSurface(const PdfSurface&) = delete;
  PdfSurface& operator=(const PdfSurface&) = delete;

  int PixelsPerInchX() const override { return resolution_; }
  int PixelsPerInchY() const override { return resolution_; }
  // The whole sheet: a PDF page has no unprintable border.
  int PageWidth() const override { return pageWidth_; }
  int PageHeight() const override { return pageHeight_; }

  FontMetrics DefaultFontMetrics() const override;
  void SelectFont(const FontDescription& font) override;
  void SelectDefaultFont() override;
  FontMetrics Metrics() const override;

  int TextWidth(std::string_view text) const override;
  int WrappedHeight(std::string_view text, int width) const override;
  int DrawText(std::string_view text, const PageRect& box, TextAlign align, bool wrap) override;
  void DrawLine(int x0, int y0, int x1, int y1) override;
  void FillRectangle(const PageRect& rect) override;

  // Starts a new page; drawing before the first call starts the first page.
  void NewPage();
  int PageCount() const;

  // Whether the font folders hold any TrueType font; without one no text is drawn.
  bool HasFonts() const;
  // Whether family, or the family that stands in for it, is there.
  bool HasFamily(std::string_view family) const;
  // The family and style a description is drawn with ("Liberation Serif Bold"), empty
  // without fonts.
  std::string FaceName(const FontDescription& font) const;

  // The document: every page, and the fonts with the glyphs they drew. A document without a
  // page gets one empty page. OutOfMemory when a drawing call ran out of memory.
  FileError Bytes(std::string& pdf) const;
  // Writes the document to path atomically: a failed write leaves no half file.
  FileError Save(const std::filesystem::path& path) const;

 private:
  struct Face;
  struct Font;
  const Font& Resolve(const FontDescription& font) const;
  const Font& Current() const;
  // The glyphs of text in font, with the characters the font cannot show as "?".
  std::vector<std::uint16_t> Glyphs(const Font& font, std::string_view text,
                                    std::vector<char32_t>* characters) const;
  double Advance(const Font& font, const std::vector<std::uint16_t>& glyphs) const;
  void DrawTextLine(const Font& font, std::string_view line, int x, int top);
  std::string& Page();
  void WriteDocument(std::string& pdf) const;

  int resolution_;
  PaperSize paper_;
  int pageWidth_;
  int pageHeight_;
  double mediaWidth_;  // points
  double mediaHeight_;
  std::string title_;
  mutable FontCatalog catalog_;
  mutable std::vector<std::unique_ptr<Face>> faces_;  // in the order they were first used
  mutable std::vector<std::unique_ptr<Font>> fonts_;  // resolved descriptions
  FontDescription deviceFont_;
  const Font* current_ = nullptr;   // null: the device's own font
  std::vector<std::string> pages_;  // content streams
  bool failed_ = false;
};

}  // namespace kelvora
