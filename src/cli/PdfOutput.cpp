/*
 * Carries a PDF from the command line to the disk for the commands that print one. The paper must
 * be read into the request before OpenPdf, which copies it into the document's options; the caller
 * then prints on the document and hands its ownership to SavePdf. Messages go to err along the
 * way, and a missing font family is only a warning, while a missing writer or font ends the run.
 */
#include "cli/PdfOutput.h"

#include <filesystem>
#include <utility>

#include "base/Catalogue.h"
#include "base/FileError.h"
#include "base/StringTable.h"
#include "base/UnicodeText.h"
#include "cli/ExitStatus.h"

namespace kelvora::cli {

bool ReadPaper(Io io, std::string_view command, std::string_view name, PdfRequest& request,
               int& status) {
  const std::optional<PaperSize> paper = PaperSizeNamed(name);
  if (!paper) {
    status = UsageError(io, FormatText(Tr("%1: not a paper size (A4, Letter, A5 or Legal): %2"),
                                       {std::string(command), Quoted(name)}));
    return false;
  }
  request.paper = *paper;
  return true;
}

std::unique_ptr<PdfDocument> OpenPdf(Io io, std::string_view command, const PdfRequest& request,
                                     std::string_view title, int& status) {
  PdfOptions options;
  options.paper = request.paper;
  options.landscape = request.landscape;
  options.title = title;
  std::string why;
  std::unique_ptr<PdfDocument> pdf = NewPdfDocument(options, why);
  if (!pdf) {
    status = Refused(
        io, FormatText(Tr("%1: cannot load the PDF writer: %2"), {std::string(command), why}));
    return nullptr;
  }
  // Fonts can be asked about only once the writer is loaded; returning null here also destroys the
  // document just made.
  if (!pdf->HasFonts()) {
    status = Refused(
        io, FormatText(Tr("%1: no font at all (fontconfig knows none)"), std::string(command)));
    return nullptr;
  }
  return pdf;
}

FontDescription RequestedFont(Io io, std::string_view command, const PdfDocument& pdf,
                              FontDescription font, const PdfRequest& request) {
  if (!request.font) return font;
  // Only the family changes; the rest of font stays as the caller chose it. The family asked for
  // is returned even when it is not there.
  font.face = TextAsUtf8(*request.font);
  if (!pdf.HasFamily(font.face))
    io.err << "kvtool: "
           << FormatText(Tr("%1: no font family %2, using %3 instead"),
                         {command, Quoted(font.face), pdf.FaceName(font)})
           << '\n';
  return font;
}

int SavePdf(Context& context, std::string_view command, std::unique_ptr<PdfDocument> pdf,
            bool printoutFailed, const std::string& path) {
  // A failed printout is treated as out of memory and Save is not called, so path is not written
  // by this run.
  const FileError error =
      printoutFailed ? FileError::OutOfMemory : pdf->Save(std::filesystem::path(path));
  int status = kExitOk;
  if (error != FileError::None) {
    // What the PDF writer found, before the message of the file.
    if (const std::string failure = pdf->Failure(); !failure.empty())
      context.io.err << "kvtool: "
                     << FormatText(Tr("%1: the PDF writer failed: %2"), {command, failure}) << '\n';
    context.io.err << FileErrorMessage(error, FileAction::Save, path) << '\n';
    status = kExitFileError;
  }
  // Comes last because pdf is empty after the move, and its failure text is needed above. A
  // document that failed to save is kept too; without a process end it is destroyed on return.
  if (context.processEnd != nullptr) context.processEnd->Keep(std::move(pdf));
  return status;
}

}  // namespace kelvora::cli
