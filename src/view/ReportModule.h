// The module of printing and graphs as the program sees it. Printing and graphs need Qt
// PrintSupport, Qt Charts and the print service's library, whose loading would cost every
// start a large share of its time, so they are a Qt plugin (kelvora-reports.so, the folder
// reports/) that the program loads at the first print, graph or Print Setup and reaches only
// through the interface below; the IID names the interface with the program's version, and a
// module of another version is refused (framework/Module.h).
//
// At start the program registers what leads there (RegisterReportCommands): the graph control
// of the dialogs and the day windows' commands of printing and graphs, each of which loads the
// module at its first use. The run's printer and report font (Printouts) are made by the
// module at their first use too (RunPrintouts). Tests that link printing and graphs install
// them instead of loading the module (reports/LinkedReports.h).
#pragma once

#include <QString>
#include <QtPlugin>
#include <memory>

class QWidget;

namespace kelvora {

class CRynView;
class DayWindows;
class Dialogs;
class FoodBook;
class PrintDialogs;
class Profile;
struct ControlTemplate;
struct PlanInput;
struct Printouts;
struct ReviewPrintInput;
class TrendGraph;

// The run's printer and report font, which the module makes and deletes.
using PrintoutsPtr = std::unique_ptr<Printouts, void (*)(Printouts*)>;

class ReportModule {
 public:
  virtual ~ReportModule() = default;

  // The graph control of a dialog template (class kGraphClass).
  virtual QWidget* MakeGraph(const ControlTemplate& t, QWidget* parent) = 0;
  // The printer and report font of a run; printDialogs null for the real print dialogs;
  // settings keep Print Setup's choice for the next run (null: for this run only).
  virtual PrintoutsPtr MakePrintouts(Dialogs& dialogs, PrintDialogs* printDialogs,
                                     Profile* settings) = 0;

  // A day window's File > Print, File > Print Preview and Options > Choose Printer Font.
  virtual void PrintDay(CRynView& view, Printouts& printouts) = 0;
  virtual void PreviewDay(CRynView& view, Printouts& printouts) = 0;
  virtual void ChoosePrinterFont(CRynView& view, Printouts& printouts) = 0;
  // A day window's View > Caloric analysis and View > Nutrient analysis.
  virtual void ShowCaloricAnalysis(CRynView& view) = 0;
  virtual void ShowNutrientAnalysis(CRynView& view) = 0;

  // File > Print Setup.
  virtual void PrintSetup(QWidget* parent, Printouts& printouts) = 0;
  // The weight control plan's Print, and the graphs of one of its saved days (dayFile,
  // relative to the working folder or absolute; dialogs: its message when it cannot be read).
  virtual void PrintPlan(QWidget* parent, const PlanInput& input, Printouts& printouts) = 0;
  virtual void ShowDayGraphs(const QString& dayFile, const FoodBook& foods, Dialogs& dialogs,
                             QWidget* parent) = 0;

  // The graph of a review of days and of the weight log (controls/TrendGraph.h), a child of
  // parent.
  virtual TrendGraph* MakeTrendGraph(QWidget* parent) = 0;
  // The review of days through the print dialog, or in the print preview.
  virtual void PrintReview(QWidget* parent, const ReviewPrintInput& input, Printouts& printouts,
                           bool preview) = 0;
};

// The module of the run: loaded at the first call, or the one a test installed. Null when it
// cannot be loaded; a message of dialogs has said why ("Printing and graphs cannot be loaded:
// ...").
ReportModule* LoadReportModule(Dialogs& dialogs, QWidget* parent = nullptr);
// Makes module the run's, in place of loading one (tests that link printing and graphs).
void InstallReportModule(ReportModule* module);

// The printer and report font of a run, made by the module at the first Get() with the run's
// dialogs (printDialogs null: the real print dialogs). Keep it no longer than the application
// object.
class RunPrintouts {
 public:
  explicit RunPrintouts(Dialogs& dialogs, PrintDialogs* printDialogs = nullptr,
                        Profile* settings = nullptr);
  RunPrintouts(const RunPrintouts&) = delete;
  RunPrintouts& operator=(const RunPrintouts&) = delete;
  // Null when the module cannot be loaded (a message has said why).
  Printouts* Get(QWidget* parent = nullptr);
  // LoadReportModule with the run's messages.
  ReportModule* Module(QWidget* parent = nullptr) const {
    return LoadReportModule(dialogs_, parent);
  }

 private:
  Dialogs& dialogs_;
  PrintDialogs* printDialogs_;
  Profile* settings_;
  PrintoutsPtr printouts_;
};

// Registers the graph control of the dialogs (class kGraphClass), which the module makes. A
// dialog with a graph is opened after LoadReportModule, which says why the module cannot be
// loaded; its graph is then an empty window.
void RegisterGraphControl();
// RegisterGraphControl, and the day windows' commands of printing and graphs, which load the
// module at their first use: Print, Print Preview, Choose Printer Font, Caloric analysis,
// Nutrient analysis.
void RegisterReportCommands(DayWindows& windows, RunPrintouts& printouts);

}  // namespace kelvora

// The interface and the program's version: a module built with another version is refused.
#define KV_REPORT_MODULE_IID "org.kelvora.Vantreel.ReportModule/" KV_MODULE_VERSION
Q_DECLARE_INTERFACE(kelvora::ReportModule, KV_REPORT_MODULE_IID)
