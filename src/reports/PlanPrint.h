// The weight control plan printed on the program printer: without a dialog on a printer,
// through the print dialog where there is none to print on (it offers a PDF file then).
#pragma once

#include <QString>
#include <memory>

#include "printout/PlanReport.h"
#include "reports/Printing.h"

class QPrinter;
class QWidget;

namespace kelvora {

class PainterSurface;
class ReportFont;
struct Printouts;

// The document name of the plan's print jobs.
inline constexpr char kPlanDocumentName[] = "WCP";

class PlanPrintJob : public PrintHooks {
 public:
  PlanPrintJob(PlanInput input, const ReportFont& font);
  ~PlanPrintJob() override;

  bool OnPreparePrinting(PrintInfo& info) override;
  void OnBeginPrinting(QPainter& painter, PrintInfo& info) override;
  void OnPrepareDC(QPainter& painter, PrintInfo& info) override;
  void OnPrint(QPainter& painter, PrintInfo& info) override;
  void OnEndPrinting(QPainter& painter, PrintInfo& info) override;

 private:
  PlanInput input_;
  const ReportFont& font_;
  PlanReport report_;
  std::unique_ptr<PainterSurface> surface_;
  bool more_ = true;
};

// Whether printer prints on a printer of the system (not to a file), so that the plan goes
// there without asking.
bool PrintsOnAPrinter(const QPrinter& printer);

// Prints input on the program printer in the report font (the printer's own font while the
// run has made none). A printer that cannot start the job gives "Failed to start print job.".
PrintResult PrintPlan(QWidget* parent, PlanInput input, Printouts& printouts);

}  // namespace kelvora
