#include "reports/Printing.h"

#include <QApplication>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QWidget>
#include <utility>

#ifdef KV_HAVE_CUPS
#include <cups/cups.h>
#endif

#include "framework/MessageBox.h"
#include "framework/Texts.h"
#include "ids/StringIds.h"
#include "reports/PrintDialogs.h"
#include "reports/PrintSetupDialog.h"

namespace kelvora {
namespace {

constexpr double kPreviewShare = 0.85;

}  // namespace

RunPrinter::RunPrinter(Dialogs& dialogs, PrintDialogs* printDialogs, PrintServiceCheck check)
    : dialogs_(dialogs),
      screenDialogs_(printDialogs != nullptr ? nullptr : std::make_unique<ScreenPrintDialogs>()),
      printDialogs_(printDialogs != nullptr ? *printDialogs : *screenDialogs_),
      check_(check ? std::move(check) : PrintServiceAnswer) {}

RunPrinter::~RunPrinter() = default;

QPrinter& RunPrinter::Printer() {
  if (printer_ == nullptr) {
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // Pages are drawn from the paper's corner, so the printouts measure their margins from its
    // edge (and lay a day out as kvtool does); the page layout's margins tell where the
    // printer prints.
    printer_->setFullPage(true);
    printer_->setResolution(kPrinterResolution);
    if (settings_ != nullptr) RestorePrinterChoice(*printer_, *settings_);
  }
  return *printer_;
}

bool DoPreparePrinting(PrintInfo& info) {
  if (info.printer == nullptr) return false;
  if (info.preview) return true;
  if (info.dialogs == nullptr) return false;
  return ExecPrintDialog(*info.dialogs, info.parent, *info.printer, info.documentFolder);
}

bool PrintPages(PrintHooks& hooks, PrintInfo& info) {
  QPainter painter;
  if (info.printer == nullptr || !painter.begin(info.printer)) return false;
  bool printed = true;
  hooks.OnBeginPrinting(painter, info);
  info.continuePrinting = true;
  for (info.currentPage = 1;; ++info.currentPage) {
    hooks.OnPrepareDC(painter, info);
    if (!info.continuePrinting) break;
    // The painter began the first page.
    if (info.currentPage > 1 && !info.printer->newPage()) {
      printed = false;
      break;
    }
    hooks.OnPrint(painter, info);
  }
  hooks.OnEndPrinting(painter, info);
  return painter.end() && printed;
}

PrintResult RunPrinter::PrintJob(QWidget* parent, PrintHooks& hooks, const QString& documentName,
                                 const QString& documentFolder) {
  PrintInfo info;
  info.parent = parent;
  info.documentFolder = documentFolder;
  info.printer = &Printer();
  info.dialogs = &printDialogs_;
  // The print dialog proposes a PDF file named after the document.
  info.printer->setDocName(documentName);
  if (!hooks.OnPreparePrinting(info)) return PrintResult::Cancelled;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool printed = PrintPages(hooks, info);
  // Handed over, the job may still be refused by the print service.
  const std::optional<QString> refusal = printed ? check_(*info.printer) : std::optional<QString>();
  QApplication::restoreOverrideCursor();
  if (printed && !refusal) return PrintResult::Printed;
  QString message = LoadText(ids::kStrPrintFailed);
  if (refusal && !refusal->isEmpty()) message += QStringLiteral("\n\n") + *refusal;
  ShowMessage(dialogs_, parent, message, MessageButtons::Ok, MessageIcon::Exclamation);
  return PrintResult::Failed;
}

std::optional<QString> PrintServiceAnswer(const QPrinter& printer) {
#ifdef KV_HAVE_CUPS
  // Qt's CUPS engine hands the job to CUPS as the painter ends, on this thread: the
  // library's last error is its answer.
  if (printer.outputFormat() == QPrinter::NativeFormat &&
      cupsLastError() > IPP_STATUS_OK_CONFLICTING)
    return QString::fromUtf8(cupsLastErrorString());
#else
  (void)printer;
#endif
  return std::nullopt;
}

void RunPrinter::Preview(QWidget* parent, PrintHooks& hooks, const QString& documentName,
                         const QString& documentFolder) {
  QPrinter& printer = Printer();
  printer.setDocName(documentName);
  // The preview's Print button proposes the file a PDF printer has.
  if (printer.outputFormat() == QPrinter::PdfFormat)
    printer.setOutputFileName(ProposedPdfFile(documentName, documentFolder));
  QPrintPreviewDialog dialog(&printer, parent);
  KeepPaperInPreview(dialog);
  // Large enough to read a page at once: most of the window it belongs to.
  if (parent != nullptr && parent->window()->isVisible())
    dialog.resize(parent->window()->size() * kPreviewShare);
  // Every rendering (the first, and again after a change of the paper) is a job of its
  // own, from the first page.
  QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                   [this, parent, &hooks](QPrinter* target) {
                     PrintInfo info;
                     info.parent = parent;
                     info.printer = target;
                     info.dialogs = &printDialogs_;
                     info.preview = true;
                     if (hooks.OnPreparePrinting(info)) PrintPages(hooks, info);
                   });
  ExecPrintPreviewDialog(printDialogs_, dialog);
}

void RunPrinter::Setup(QWidget* parent) {
  if (!ExecPrintSetupDialog(printDialogs_, parent, Printer())) return;
  if (settings_ != nullptr) SavePrinterChoice(Printer(), *settings_);
}

}  // namespace kelvora
