// Printing: the program's one printer and the print loop that drives a view's print hooks.
//
// The program printer is shared by File Print Setup, every print job and preview, and the
// plan printout (which prints on it without a dialog):
//   QPrinter& printer = ProgramPrinter();
//   QPainter painter;
//   if (painter.begin(&printer)) { ...draw one page...; painter.end(); }
// It is made at its first use, on the system's default printer, or printing to a PDF file
// where no printer is installed (a PDF printer has no file until a print dialog gives it
// one), and deleted with the application object. It paints the whole paper (full page
// mode): coordinates start at the paper's corner, and its page layout's margins say where it
// prints.
//
// A view prints by implementing PrintHooks; RunPrintJob calls them in this order:
//   OnPreparePrinting (which calls DoPreparePrinting for the print dialog; false cancels),
//   OnBeginPrinting, then for every page OnPrepareDC and, unless that cleared
//   info.continuePrinting, OnPrint; finally OnEndPrinting.
// RunPrintPreview calls the same hooks for every rendering of the preview, with
// info.preview set (DoPreparePrinting then shows no dialog), so the preview shows the pages
// the printer gets.
#pragma once

#include <QString>
#include <functional>
#include <optional>

class QPainter;
class QPrinter;
class QWidget;

namespace kelvora {

// Device units per inch of the program printer: those of kvtool's PDFs, so that both lay a
// day out on the same grid and give the same pages.
inline constexpr int kPrinterResolution = 600;

QPrinter& ProgramPrinter();

struct PrintInfo {
  QWidget* parent = nullptr;    // owns the dialogs and messages of the job
  QPrinter* printer = nullptr;  // the printer the pages go to
  bool preview = false;
  bool continuePrinting = true;  // OnPrepareDC clears it when the last page is done
  int currentPage = 1;           // the page being printed, from 1
};

class PrintHooks {
 public:
  virtual ~PrintHooks() = default;
  // Prepares the job and calls DoPreparePrinting; false cancels it.
  virtual bool OnPreparePrinting(PrintInfo& info) = 0;
  virtual void OnBeginPrinting(QPainter& painter, PrintInfo& info) {
    (void)painter;
    (void)info;
  }
  virtual void OnPrepareDC(QPainter& painter, PrintInfo& info) {
    (void)painter;
    (void)info;
  }
  virtual void OnPrint(QPainter& painter, PrintInfo& info) = 0;
  virtual void OnEndPrinting(QPainter& painter, PrintInfo& info) {
    (void)painter;
    (void)info;
  }
};

// The standard preparation: the print dialog over info.printer (none in a preview). False
// when the user cancels.
bool DoPreparePrinting(PrintInfo& info);

enum class PrintResult { Printed, Cancelled, Failed };

// A job on the program printer named documentName. A printer that cannot start the job
// (a PDF file that cannot be written, a printer gone) or a print service that refuses it
// gives "Failed to start print job." (with the service's reason) and Failed.
PrintResult RunPrintJob(QWidget* parent, PrintHooks& hooks, const QString& documentName);

// What the print service answered to the job just handed over on printer: nothing when it
// took it, or when the job went to no service (a PDF file); else its reason. Built without
// CUPS the program has no answer to ask for: nothing.
std::optional<QString> PrintServiceAnswer(const QPrinter& printer);
// The check RunPrintJob makes after a job (PrintServiceAnswer unless a test sets its own;
// an empty one sets PrintServiceAnswer back).
using PrintServiceCheck = std::function<std::optional<QString>(const QPrinter& printer)>;
void SetPrintServiceCheck(PrintServiceCheck check);
// The print preview dialog over the program printer.
void RunPrintPreview(QWidget* parent, PrintHooks& hooks, const QString& documentName);
// Runs the pages of one job on printer, from OnBeginPrinting to OnEndPrinting (the loop
// RunPrintJob and the preview share). False when the printer could not start the job.
bool PrintPages(PrintHooks& hooks, PrintInfo& info);

// File Print Setup: the printer and its paper, on the program printer.
void RunPrintSetup(QWidget* parent);

}  // namespace kelvora
