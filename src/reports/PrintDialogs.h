// The standard dialogs of printing: the print dialog, Print Setup, the print preview and the
// font dialog. Each goes through the run's PrintDialogs, so tests answer them, as they answer
// the file dialogs and message boxes (Dialogs.h). Apart from those, as only the module of
// printing and graphs shows these.
#pragma once

#include <QFont>
#include <QPageLayout>
#include <QString>
#include <optional>

class QPrinter;
class QPrintPreviewDialog;
class QWidget;

namespace kelvora {

enum class PrintDialogKind { Print, PrintSetup, Preview, Font };

struct PrintDialogRequest {
  PrintDialogKind kind = PrintDialogKind::Print;
  // Print and PrintSetup: the printer the dialog sets up; an answer changes it as the user
  // would (an output file, another printer, the paper). Preview: the printer of the pages.
  QPrinter* printer = nullptr;
  // Preview: the dialog, made and connected but not shown. Its QPrintPreviewWidget renders
  // the pages at updatePreview().
  QPrintPreviewDialog* preview = nullptr;
  // Font: the chosen font goes here; it comes with the application's font.
  QFont* font = nullptr;
  // Print: the paper the printer had before the dialog, which stays unless the user
  // chooses another under Properties.
  QPageLayout paper;
  // Print: the PDF file proposed should the user print to a file.
  QString pdfFile;
};

class PrintDialogs {
 public:
  virtual ~PrintDialogs() = default;
  // The dialog of request answered: true for Print or OK, false for Cancel. The printer or
  // font of the request is changed as the user chose.
  virtual bool Answer(QWidget* parent, const PrintDialogRequest& request) = 0;
};

// The real dialogs.
class ScreenPrintDialogs final : public PrintDialogs {
 public:
  bool Answer(QWidget* parent, const PrintDialogRequest& request) override;
};

// The print dialog over printer, without a page range (the analysis does not know its page
// count before it prints): the printer, printing to a PDF file, copies. True: print.
// It starts from the printer's choice (Print Setup's): a PDF printer has "Print to File (PDF)"
// chosen, and the paper, its orientation and margins stay unless changed under Properties.
// A PDF file is proposed under the document's name (its last extension replaced by ".pdf")
// in documentFolder (ProposedPdfFile), not under the last file printed. Cancel leaves the
// printer as it was.
bool ExecPrintDialog(PrintDialogs& dialogs, QWidget* parent, QPrinter& printer,
                     const QString& documentFolder = {});
// Keeps the printer's paper through the print dialogs the preview's Print button opens, as
// ExecPrintDialog does. Lasts as long as preview.
void KeepPaperInPreview(QPrintPreviewDialog& preview);
// The PDF file proposed for the document docName: docName without its last extension, ".pdf",
// in documentFolder (the folder of the document's file); for a document without one, in the
// current folder when that lies in the home folder, else in the home folder.
QString ProposedPdfFile(const QString& docName, const QString& documentFolder = {});
// Print Setup (PrintSetupDialog.h) over printer. True: OK, printer changed.
bool ExecPrintSetupDialog(PrintDialogs& dialogs, QWidget* parent, QPrinter& printer);
// Shows dialog modally.
void ExecPrintPreviewDialog(PrintDialogs& dialogs, QPrintPreviewDialog& dialog);
// The font dialog with scalable fonts only and no effects, starting at the application's
// font. The chosen font, or nothing for Cancel.
std::optional<QFont> ExecFontDialog(PrintDialogs& dialogs, QWidget* parent);

}  // namespace kelvora
