#include "reports/PlanPrint.h"

#include <QPainter>
#include <QPrinter>
#include <utility>

#include "reports/PainterSurface.h"
#include "reports/PrinterFont.h"
#include "reports/Printouts.h"

namespace kelvora {

PlanPrintJob::PlanPrintJob(PlanInput input, const ReportFont& font)
    : input_(std::move(input)), font_(font) {}

PlanPrintJob::~PlanPrintJob() = default;

bool PrintsOnAPrinter(const QPrinter& printer) {
  return printer.outputFormat() == QPrinter::NativeFormat && !printer.printerName().isEmpty();
}

bool PlanPrintJob::OnPreparePrinting(PrintInfo& info) {
  if (info.printer == nullptr) return false;
  // Where there is no printer to print on, the print dialog lets the user choose a file.
  if (!info.preview && !PrintsOnAPrinter(*info.printer)) return DoPreparePrinting(info);
  return true;
}

void PlanPrintJob::OnBeginPrinting(QPainter& painter, PrintInfo& info) {
  (void)info;
  surface_ = std::make_unique<PainterSurface>(painter);
  // Only a font the run has made already: the plan makes none of its own.
  report_.Prepare(input_, font_.IfMade());
  more_ = true;
}

void PlanPrintJob::OnPrepareDC(QPainter& painter, PrintInfo& info) {
  (void)painter;
  if (!more_) info.continuePrinting = false;
}

void PlanPrintJob::OnPrint(QPainter& painter, PrintInfo& info) {
  (void)painter;
  (void)info;
  more_ = surface_ && report_.PrintPage(*surface_);
}

void PlanPrintJob::OnEndPrinting(QPainter& painter, PrintInfo& info) {
  (void)painter;
  (void)info;
  surface_.reset();
}

PrintResult PrintPlan(QWidget* parent, PlanInput input, Printouts& printouts) {
  PlanPrintJob job(std::move(input), printouts.font);
  return printouts.printer.PrintJob(parent, job, QString::fromLatin1(kPlanDocumentName));
}

}  // namespace kelvora
