/*
 * Drives the review's layout through the hooks of the shared print loop. OnPrint leaves in more_
 * whether pages remain, and the next OnPrepareDC ends the loop on it.
 */
#include "reports/ReviewPrint.h"

#include <QPainter>

#include "reports/PainterSurface.h"
#include "reports/PrinterFont.h"
#include "reports/Printouts.h"

namespace kelvora {

ReviewPrintJob::ReviewPrintJob(const ReviewPrintInput& input, ReportFont& font)
    : input_(input), font_(font) {}

ReviewPrintJob::~ReviewPrintJob() = default;

bool ReviewPrintJob::OnPreparePrinting(PrintInfo& info) { return DoPreparePrinting(info); }

void ReviewPrintJob::OnBeginPrinting(QPainter& painter, PrintInfo& info) {
  (void)info;
  surface_ = std::make_unique<PainterSurface>(painter);
  // The report font of the run, made by the first job of the run as the analysis makes it.
  const bool makeDefault = font_.TakeDefaultTurn();
  // The first job, with no font chosen, skips this: Begin makes the default, stored below for
  // later jobs.
  if (const std::optional<FontDescription>& font = font_.IfMade(); font && !makeDefault)
    report_.SetBaseFont(*font, font_.Chosen());
  // Each rendering of a preview starts from the first page.
  report_.Prepare(input_.review, input_.weightRate, input_.units);
  report_.Begin(*surface_, makeDefault);
  if (makeDefault) font_.SetDefault(report_.BaseFont());
  // A preview renders again with the same job; left false by the last rendering, this would end
  // the loop before page 1.
  more_ = true;
}

void ReviewPrintJob::OnPrepareDC(QPainter& painter, PrintInfo& info) {
  (void)painter;
  // With two pages, this stops at currentPage 3, before newPage() could add a blank sheet.
  if (!more_) info.continuePrinting = false;
}

void ReviewPrintJob::OnPrint(QPainter& painter, PrintInfo& info) {
  (void)painter;
  (void)info;
  more_ = surface_ && report_.PrintPage(*surface_);
}

void ReviewPrintJob::OnEndPrinting(QPainter& painter, PrintInfo& info) {
  (void)painter;
  (void)info;
  if (surface_) report_.End(*surface_);
  // The surface draws on the painter of PrintPages, which ends right after this hook.
  surface_.reset();
}

PrintResult PrintReview(QWidget* parent, const ReviewPrintInput& input, Printouts& printouts,
                        bool preview) {
  ReviewPrintJob job(input, printouts.font);
  if (!preview) return printouts.printer.PrintJob(parent, job, input.documentName);
  printouts.printer.Preview(parent, job, input.documentName);
  // Preview reports no outcome, so this says Printed even when nothing went to paper.
  return PrintResult::Printed;
}

}  // namespace kelvora
