// Printing: the program's one printer and the print loop that drives a view's print hooks.
//
// The program makes one RunPrinter, shared by File Print Setup, every print job and preview,
// and the plan printout (which prints on it without a dialog):
//   QPrinter& printer = runPrinter.Printer();
//   QPainter painter;
//   if (painter.begin(&printer)) { ...draw one page...; painter.end(); }
// Its printer is made at its first use, on the system's default printer, or printing to a
// PDF file where no printer is installed (a PDF printer has no file until a print dialog
// gives it one). It paints the whole paper (full page mode): coordinates start at the
// paper's corner, and its page layout's margins say where it prints.
//
// A view prints by implementing PrintHooks; RunPrinter::PrintJob calls them in this order:
//   OnPreparePrinting (which calls DoPreparePrinting for the print dialog; false cancels),
//   OnBeginPrinting, then for every page OnPrepareDC and, unless that cleared
//   info.continuePrinting, OnPrint; finally OnEndPrinting.
// RunPrinter::Preview calls the same hooks for every rendering of the preview, with
// info.preview set (DoPreparePrinting then shows no dialog), so the preview shows the pages
// the printer gets.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QPainter;
class QPrinter;
class QWidget;

namespace kelvora {

class Dialogs;
class PrintDialogs;
class Profile;

// Device units per inch of the program printer: those of kvtool's PDFs, so that both lay a
// day out on the same grid and give the same pages.
inline constexpr int kPrinterResolution = 600;

struct PrintInfo {
  QWidget* parent = nullptr;        // owns the dialogs and messages of the job
  QString documentFolder;           // where the document's file lies, or empty
  QPrinter* printer = nullptr;      // the printer the pages go to
  PrintDialogs* dialogs = nullptr;  // asks for the print dialog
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

// The standard preparation: the print dialog of info.dialogs over info.printer (none in a
// preview). False when the user cancels.
bool DoPreparePrinting(PrintInfo& info);

enum class PrintResult { Printed, Cancelled, Failed };

// What the print service answered to the job just handed over on printer: nothing when it
// took it, or when the job went to no service (a PDF file); else its reason. Built without
// CUPS the program has no answer to ask for: nothing.
std::optional<QString> PrintServiceAnswer(const QPrinter& printer);
// What a print job asks of the print service once the job is handed over.
using PrintServiceCheck = std::function<std::optional<QString>(const QPrinter& printer)>;
// Runs the pages of one job on printer, from OnBeginPrinting to OnEndPrinting (the loop
// print jobs and the preview share). False when the printer could not start the job.
bool PrintPages(PrintHooks& hooks, PrintInfo& info);

// The printer of a run and its jobs. Keep it no longer than the application object: a
// printer's platform parts go with it.
class RunPrinter {
 public:
  // dialogs: the run's messages; printDialogs: its print dialogs (null: the real ones);
  // check: what a job asks the print service afterwards (a test gives its own).
  explicit RunPrinter(Dialogs& dialogs, PrintDialogs* printDialogs = nullptr,
                      PrintServiceCheck check = PrintServiceAnswer);
  ~RunPrinter();
  RunPrinter(const RunPrinter&) = delete;
  RunPrinter& operator=(const RunPrinter&) = delete;

  // Print Setup's choice is kept in settings from one run to the next: a printer made from
  // now on starts on the choice saved there, and Print Setup's OK saves it there. Without
  // (null, as at first) a choice lasts for the run.
  void KeepChoiceIn(Profile* settings) { settings_ = settings; }

  QPrinter& Printer();
  Dialogs& Messages() const { return dialogs_; }
  PrintDialogs& PrintDialogsOfRun() const { return printDialogs_; }
  // A job named documentName, of a document whose file lies in documentFolder (empty for one
  // never saved), where a PDF file of it is proposed. A printer that cannot start the job (a
  // PDF file that cannot be written, a printer gone) or a print service that refuses it gives
  // "Failed to start print job." (with the service's reason) and Failed.
  PrintResult PrintJob(QWidget* parent, PrintHooks& hooks, const QString& documentName,
                       const QString& documentFolder = {});
  // The print preview dialog over the printer.
  void Preview(QWidget* parent, PrintHooks& hooks, const QString& documentName,
               const QString& documentFolder = {});
  // File Print Setup: the printer and its paper, on OK kept in the settings of KeepChoiceIn,
  // where the printer of a later run starts.
  void Setup(QWidget* parent);

 private:
  Dialogs& dialogs_;
  std::unique_ptr<PrintDialogs> screenDialogs_;
  PrintDialogs& printDialogs_;
  PrintServiceCheck check_;
  std::unique_ptr<QPrinter> printer_;
  Profile* settings_ = nullptr;
};

}  // namespace kelvora
