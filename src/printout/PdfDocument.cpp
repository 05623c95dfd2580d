#include "printout/PdfDocument.h"

#include <dlfcn.h>

#include <cstdint>
#include <span>
#include <system_error>

#include "base/AtomicFile.h"
#include "base/Catalogue.h"
#include "base/StringTable.h"
#include "base/UnicodeText.h"

namespace kelvora {

std::optional<PaperSize> PaperSizeNamed(std::string_view name) {
  const std::string folded = FoldedText(name);
  if (folded == "a4") return PaperSize::A4;
  if (folded == "letter") return PaperSize::Letter;
  if (folded == "a5") return PaperSize::A5;
  if (folded == "legal") return PaperSize::Legal;
  return std::nullopt;
}

FileError PdfDocument::Save(const std::filesystem::path& path) {
  std::string pdf;
  const FileError error = Bytes(pdf);
  // Returns before path is touched, so a document that could not be made leaves an existing file
  // as it was.
  if (error != FileError::None) return error;
  return SaveFileAtomically(
      path, std::span(reinterpret_cast<const std::uint8_t*>(pdf.data()), pdf.size()));
}

std::filesystem::path DefaultPdfModule() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return (program.parent_path() / KV_PDF_MODULE_FROM_PROGRAM).lexically_normal();
}

std::unique_ptr<PdfDocument> NewPdfDocument(const PdfOptions& options, std::string& why) {
  return NewPdfDocument(DefaultPdfModule(), options, why);
}

std::unique_ptr<PdfDocument> NewPdfDocument(const std::filesystem::path& module,
                                            const PdfOptions& options, std::string& why) {
  // dlopen of an empty path would give the program itself; a name without a folder would be
  // looked for along the library path.
  std::error_code error;
  if (module.empty() || !std::filesystem::is_regular_file(module, error)) {
    // TRANSLATORS: %1 is the module's file, or "the PDF module" where it has no name.
    why = FormatText(Tr("%1: not found"),
                     module.empty() ? std::string(Tr("the PDF module")) : module.string());
    return nullptr;
  }
  // Loaded once and kept: dlopen counts the loads of a path and gives the same module. A
  // function is bound as it is first called, where its library does not ask for all at once:
  // a printout calls few of the functions the forty libraries of Pango and cairo hold.
  void* handle = dlopen(module.c_str(), RTLD_LAZY | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* reason = dlerror();
    why = reason != nullptr ? reason : FormatText(Tr("%1: cannot be loaded"), module.string());
    return nullptr;
  }
  const auto version =
      reinterpret_cast<PdfModuleVersionFunction>(dlsym(handle, kPdfModuleVersionSymbol));
  const auto make = reinterpret_cast<NewPdfDocumentFunction>(dlsym(handle, kNewPdfDocumentSymbol));
  if (version == nullptr || make == nullptr) {
    why = FormatText(Tr("%1: not the PDF module of this program"), module.string());
    return nullptr;
  }
  if (std::string_view(version()) != kPdfModuleVersion) {
    // TRANSLATORS: %1 is the module's file, %2 its version, %3 the version the program takes.
    why = FormatText(Tr("%1: the PDF module of another version (%2; this program takes %3)"),
                     {module.string(), version(), kPdfModuleVersion});
    return nullptr;
  }
  std::unique_ptr<PdfDocument> document(make(options));
  if (!document) why = Tr("out of memory");
  return document;
}

}  // namespace kelvora
