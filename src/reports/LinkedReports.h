// Printing and graphs behind the program's interface (view/ReportModule.h). The module
// kelvora-reports.so is one of these (ReportPlugin.cpp); a test that links printing and graphs
// makes its own and installs it:
//   LinkedReports reports;
//   InstallReportModule(&reports);
// Making one installs the graph control's interface for screen readers.
#pragma once

#include "view/ReportModule.h"

namespace kelvora {

class LinkedReports : public ReportModule {
 public:
  LinkedReports();

  QWidget* MakeGraph(const ControlTemplate& t, QWidget* parent) override;
  PrintoutsPtr MakePrintouts(Dialogs& dialogs, PrintDialogs* printDialogs,
                             Profile* settings) override;
  void PrintDay(CRynView& view, Printouts& printouts) override;
  void PreviewDay(CRynView& view, Printouts& printouts) override;
  void ChoosePrinterFont(CRynView& view, Printouts& printouts) override;
  void ShowCaloricAnalysis(CRynView& view) override;
  void ShowNutrientAnalysis(CRynView& view) override;
  void PrintSetup(QWidget* parent, Printouts& printouts) override;
  void PrintPlan(QWidget* parent, const PlanInput& input, Printouts& printouts) override;
  void ShowDayGraphs(const QString& dayFile, const FoodBook& foods, Dialogs& dialogs,
                     QWidget* parent) override;
  TrendGraph* MakeTrendGraph(QWidget* parent) override;
  void PrintReview(QWidget* parent, const ReviewPrintInput& input, Printouts& printouts,
                   bool preview) override;
};

}  // namespace kelvora
