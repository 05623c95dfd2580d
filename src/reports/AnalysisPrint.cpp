/*
 * Takes one day through the print hooks, for printing and for preview alike. Both entry points
 * build a job on the stack and hand it to the printer with the day's title and the folder of its
 * file. Preparing loads the day into the report; beginning creates the surface on which the page
 * and end hooks then work.
 */
#include "reports/AnalysisPrint.h"

#include <QPainter>
#include <QString>
#include <exception>
#include <string>

#include "food/Foods.h"
#include "framework/Texts.h"
#include "reports/PainterSurface.h"
#include "reports/PrinterFont.h"
#include "reports/Printouts.h"
#include "view/RynView.h"

namespace kelvora {
namespace {

// Where a PDF of the day is proposed: beside its file, for a day that has one.
QString DayFolder(const CRynDoc& day) {
  return day.Path().empty() ? QString() : FromFsPath(day.Path().parent_path());
}

}  // namespace

AnalysisInput AnalysisInputOfView(CRynView& view) {
  const CRynDoc& day = view.Document();
  return AnalysisInputOfDay(day.Day(), day.Title(), view.Windows().FatWarningPercent());
}

AnalysisPrintJob::AnalysisPrintJob(CRynView& view, ReportFont& font) : view_(view), font_(font) {}

// Defined here, where PainterSurface is a complete type: the header only declares it, and
// unique_ptr needs the full type to delete it.
AnalysisPrintJob::~AnalysisPrintJob() = default;

bool AnalysisPrintJob::OnPreparePrinting(PrintInfo& info) {
  try {
    report_.Prepare(AnalysisInputOfView(view_));
  } catch (const std::exception&) {
    return false;  // a day too large to hold twice
  }
  return DoPreparePrinting(info);
}

void AnalysisPrintJob::OnBeginPrinting(QPainter& painter, PrintInfo& info) {
  (void)info;
  surface_ = std::make_unique<PainterSurface>(painter);
  const bool makeDefault = font_.TakeDefaultTurn();
  // A font already made is reused, except on a default turn: Begin is then told to make one, which
  // goes back to font_ afterwards.
  if (const std::optional<FontDescription>& font = font_.IfMade(); font && !makeDefault)
    report_.SetBaseFont(*font, font_.Chosen());
  report_.Begin(*surface_, makeDefault);
  if (makeDefault) font_.SetDefault(report_.BaseFont());
}

void AnalysisPrintJob::OnPrepareDC(QPainter& painter, PrintInfo& info) {
  (void)painter;
  // The flag is only cleared here, so a stop decided elsewhere stands.
  if (report_.Progress().dayDone) info.continuePrinting = false;
}

void AnalysisPrintJob::OnPrint(QPainter& painter, PrintInfo& info) {
  (void)painter;
  (void)info;
  if (surface_) report_.PrintPage(*surface_);
}

void AnalysisPrintJob::OnEndPrinting(QPainter& painter, PrintInfo& info) {
  (void)painter;
  (void)info;
  // End works on the surface, so it is released only afterwards.
  if (surface_) report_.End(*surface_);
  surface_.reset();
}

PrintResult PrintAnalysis(CRynView& view, Printouts& printouts) {
  AnalysisPrintJob job(view, printouts.font);
  return printouts.printer.PrintJob(view.window(), job,
                                    QString::fromStdString(view.Document().Title()),
                                    DayFolder(view.Document()));
}

void PreviewAnalysis(CRynView& view, Printouts& printouts) {
  AnalysisPrintJob job(view, printouts.font);
  printouts.printer.Preview(view.window(), job, QString::fromStdString(view.Document().Title()),
                            DayFolder(view.Document()));
}

}  // namespace kelvora
