// A PDF document the printouts draw on: pages of a printer with 600 device units per inch,
// text set by Pango (fonts from fontconfig, shaped by HarfBuzz, right-to-left text ordered by
// fribidi) and written by cairo, which embeds the fonts as compressed subsets.
//
// The document lives in a module of its own (printout/pdf), loaded by the commands that write
// PDF files only, so that the libraries it needs do not slow down every other start of kvtool:
//   std::string why;
//   std::unique_ptr<PdfDocument> pdf = NewPdfDocument(options, why);
//   for (bool more = true; more;) {
//     pdf->NewPage();
//     more = report.PrintPage(*pdf);
//   }
//   pdf->Save(path);
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/FileError.h"
#include "printout/Surface.h"

namespace kelvora {

enum class PaperSize { A4, Letter, A5, Legal };

// The paper of a name ("A4", "letter", in any case), or nothing.
std::optional<PaperSize> PaperSizeNamed(std::string_view name);

struct PdfOptions {
  PaperSize paper = PaperSize::A4;
  bool landscape = false;
  int resolution = 600;  // device units per inch
  std::string title;     // UTF-8, the document's title in its metadata
  // For tests: every text goes through Pango's itemizer, which the document otherwise leaves
  // out for texts it can tell the outcome of.
  bool itemizeEveryText = false;
};

class PdfDocument : public Surface {
 public:
  // The device's own font is kDeviceFontFamily at kDeviceFontPoints (printout/ReportFont.h);
  // the pages are the whole sheet, a PDF page having no unprintable border.

  // Starts a new page; drawing before the first call starts the first page.
  virtual void NewPage() = 0;
  virtual int PageCount() const = 0;

  // Whether fontconfig knows any font; without one no text is drawn.
  virtual bool HasFonts() const = 0;
  // Whether family is there, itself or as the font fontconfig gives in its place
  // ("Times New Roman" is Liberation Serif).
  virtual bool HasFamily(std::string_view family) const = 0;
  // The family and style a description is drawn with ("Liberation Serif Regular").
  virtual std::string FaceName(const FontDescription& font) const = 0;

  // Ends the document and gives its bytes; nothing can be drawn afterwards. A document without
  // a page gets one empty page. OutOfMemory when memory ran out, Other when cairo could not
  // make the document for another reason (Failure says which).
  virtual FileError Bytes(std::string& pdf) = 0;
  // cairo's own words for what went wrong ("out of memory", "input string not valid UTF-8"),
  // or nothing while all is well.
  virtual std::string Failure() const = 0;
  // Ends the document and writes it to path atomically: a failed write leaves no half file.
  FileError Save(const std::filesystem::path& path);
};

// Makes a document with the module installed beside the running program (DefaultPdfModule);
// null, with the reason in why, when the module cannot be loaded: it cannot be found, it is no
// PDF module of ours, or one of another version.
std::unique_ptr<PdfDocument> NewPdfDocument(const PdfOptions& options, std::string& why);
// The same with the module at module.
std::unique_ptr<PdfDocument> NewPdfDocument(const std::filesystem::path& module,
                                            const PdfOptions& options, std::string& why);
// Where the module lies: a path relative to the folder of the running program, the same in
// the build folder and in an installed system. Empty when the program's own path is unknown.
std::filesystem::path DefaultPdfModule();

// The module's entry points, looked up by these names: its version, which must be the
// program's (PdfDocument and PdfOptions are shared with it as they are), then the document.
inline constexpr const char* kPdfModuleVersionSymbol = "kelvora_pdf_module_version";
inline constexpr const char* kNewPdfDocumentSymbol = "kelvora_new_pdf_document";
using PdfModuleVersionFunction = const char* (*)();
using NewPdfDocumentFunction = PdfDocument* (*)(const PdfOptions& options);
// The version this program takes.
inline constexpr const char* kPdfModuleVersion = KV_MODULE_VERSION;

}  // namespace kelvora
