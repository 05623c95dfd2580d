// The standard dialogs of printing: the print dialog, Print Setup, the print preview and the
// font dialog. Each goes through here, so tests answer them through a hook, as the file
// dialogs (FileDialogs.h) and message boxes (MessageBox.h) are answered.
#pragma once

#include <QFont>
#include <QString>
#include <functional>
#include <optional>

class QPrinter;
class QPrintPreviewDialog;
class QWidget;

namespace kelvora {

enum class PrintDialogKind { Print, PrintSetup, Preview, Font };

struct PrintDialogRequest {
  PrintDialogKind kind = PrintDialogKind::Print;
  // Print and PrintSetup: the printer the dialog sets up; the hook changes it as the user
  // would (an output file, another printer, the paper). Preview: the printer of the pages.
  QPrinter* printer = nullptr;
  // Preview: the dialog, made and connected but not shown. Its QPrintPreviewWidget renders
  // the pages at updatePreview().
  QPrintPreviewDialog* preview = nullptr;
  // Font: the hook puts the chosen font here.
  QFont* font = nullptr;
};

// While set, the hook answers instead of a dialog: true for Print or OK, false for Cancel.
using PrintDialogHook = std::function<bool(const PrintDialogRequest& request)>;
void SetPrintDialogHook(PrintDialogHook hook);

// The print dialog over printer, without a page range (the analysis does not know its page
// count before it prints): the printer, printing to a PDF file, copies. True: print.
// It starts from the printer's choice (Print Setup's): a PDF printer has "Print to File (PDF)"
// chosen, and the paper, its orientation and margins stay unless changed under Properties.
// A PDF file is proposed under the document's name (its last extension replaced by ".pdf"),
// not under the last file printed. Cancel leaves the printer as it was.
bool ExecPrintDialog(QWidget* parent, QPrinter& printer);
// Keeps the printer's paper through the print dialogs the preview's Print button opens, as
// ExecPrintDialog does. Lasts as long as preview.
void KeepPaperInPreview(QPrintPreviewDialog& preview);
// The PDF file proposed for the document docName: in the current folder when that lies in
// the home folder (else in the home folder), docName without its last extension, ".pdf".
QString ProposedPdfFile(const QString& docName);
// Print Setup (PrintSetupDialog.h) over printer. True: OK, printer changed.
bool ExecPrintSetupDialog(QWidget* parent, QPrinter& printer);
// Shows dialog modally (or hands it to the hook).
void ExecPrintPreviewDialog(QPrintPreviewDialog& dialog);
// The font dialog with scalable fonts only and no effects, starting at the application's
// font. The chosen font, or nothing for Cancel.
std::optional<QFont> ExecFontDialog(QWidget* parent);

}  // namespace kelvora
