// The printed analysis of the day in a day window: the window's print hooks over the
// layout of printout/AnalysisReport.h, drawn on a PainterSurface.
#pragma once

#include <memory>

#include "printout/AnalysisReport.h"
#include "reports/Printing.h"

namespace kelvora {

class CRynView;
class PainterSurface;

// The day of view as the analysis prints it: its entries, and the meal and day totals the
// view keeps (not summed again).
AnalysisInput AnalysisInputOfView(CRynView& view);

class ReportFont;
struct Printouts;

class AnalysisPrintJob : public PrintHooks {
 public:
  AnalysisPrintJob(CRynView& view, ReportFont& font);
  ~AnalysisPrintJob() override;

  // A new job from the first page, with the day as it is now; then the print dialog.
  bool OnPreparePrinting(PrintInfo& info) override;
  // The job metrics from the printer's own font; the report font, made the first time.
  void OnBeginPrinting(QPainter& painter, PrintInfo& info) override;
  // Stops after the page with the day's totals.
  void OnPrepareDC(QPainter& painter, PrintInfo& info) override;
  void OnPrint(QPainter& painter, PrintInfo& info) override;
  void OnEndPrinting(QPainter& painter, PrintInfo& info) override;

  const AnalysisReport& Report() const { return report_; }

 private:
  CRynView& view_;
  ReportFont& font_;
  AnalysisReport report_;
  std::unique_ptr<PainterSurface> surface_;
};

// File > Print and File > Print Preview of a day window.
PrintResult PrintAnalysis(CRynView& view, Printouts& printouts);
void PreviewAnalysis(CRynView& view, Printouts& printouts);

}  // namespace kelvora
