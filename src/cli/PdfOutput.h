// What kvtool's PDF commands share: the paper and font options, making the document, printing
// a printout's pages on it and writing it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/CommandSupport.h"
#include "printout/PdfDocument.h"

namespace kelvora::cli {

struct PdfRequest {
  std::optional<std::string> font;  // --font FAMILY
  PaperSize paper = PaperSize::A4;  // --paper A4|Letter|A5|Legal
  bool landscape = false;           // --landscape
};

// Takes the name given to --paper; on a name that is no paper writes the usage error and sets
// status.
bool ReadPaper(Io io, std::string_view command, std::string_view name, PdfRequest& request,
               int& status);

// The document of a printout titled title (UTF-8). Null, with the reason written and status
// set, when the PDF module cannot be loaded or there is no font at all.
std::unique_ptr<PdfDocument> OpenPdf(Io io, std::string_view command, const PdfRequest& request,
                                     std::string_view title, int& status);
// font with the family --font asks for; a family that is not there is said, with the face
// that stands in for it.
FontDescription RequestedFont(Io io, std::string_view command, const PdfDocument& pdf,
                              FontDescription font, const PdfRequest& request);

// Prints the pages of printout (AnalysisReport, PlanReport) until it has none left.
template <typename Printout>
void PrintPages(PdfDocument& pdf, Printout& printout) {
  for (bool more = true; more;) {
    pdf.NewPage();
    more = printout.PrintPage(pdf);
  }
}
// Writes the document to path, unless the printout failed; gives the exit status and writes
// the program's message on a failure, after the PDF writer's own reason when it has one. The
// document ends there: with the run's process end, that end takes it down.
int SavePdf(Context& context, std::string_view command, std::unique_ptr<PdfDocument> pdf,
            bool printoutFailed, const std::string& path);

// What a run leaves to the end of its process instead of taking it down: the system takes a
// PDF document's memory, fonts and threads back at once, where its destructor hands back
// every object of Pango, cairo and fontconfig one by one. Made by kvtool's main and never
// destroyed; what it holds stays reachable, so a leak check does not count it.
class ProcessEnd {
 public:
  void Keep(std::unique_ptr<PdfDocument> document) { documents_.push_back(std::move(document)); }

 private:
  std::vector<std::unique_ptr<PdfDocument>> documents_;
};

}  // namespace kelvora::cli
