/*
 * Keeps one report module for the run and loads it at the first need. The graph maker and the day
 * commands reach it through Load, so a module set beforehand by InstallReportModule serves them
 * without any loading. RunPrintouts adds a second step of the same kind: the first Get has the
 * module make the printouts, and later calls return them. The registered commands hold a reference
 * to their RunPrintouts, which has to live as long as they can be run.
 */
#include "view/ReportModule.h"

#include <QWidget>

#include "framework/CustomControl.h"
#include "framework/DialogTemplate.h"
#include "framework/MessageBox.h"
#include "framework/Module.h"
#include "framework/Texts.h"
#include "ids/CommandIds.h"
#include "view/DayWindows.h"
#include "view/RynView.h"

namespace kelvora {
namespace {

// Gives the pointer by reference, so that Load and InstallReportModule can set it.
ReportModule*& Installed() {
  static ReportModule* module = nullptr;
  return module;
}

ReportModule* Load(QString* why) {
  // Only a success is kept: after a failed load the pointer is still null, and the next call tries
  // again.
  if (Installed() == nullptr) {
    QObject* loaded = LoadModule(ModulePath(QStringLiteral(KV_REPORT_MODULE_FROM_PROGRAM)),
                                 QStringLiteral(KV_REPORT_MODULE_IID), why);
    Installed() = qobject_cast<ReportModule*>(loaded);
    if (loaded != nullptr && Installed() == nullptr)
      // TRANSLATORS: %1 is the name of the module's interface.
      *why = TrText("%1 does not offer printing and graphs").arg(KV_REPORT_MODULE_IID);
  }
  return Installed();
}

// Whoever opens a dialog with a graph has loaded the module first, or has said why it cannot
// be: here a failure is quiet.
QWidget* MakeGraph(const ControlTemplate& t, QWidget* parent) {
  // Load needs somewhere to put the reason, which is dropped here.
  QString why;
  if (ReportModule* module = Load(&why)) return module->MakeGraph(t, parent);
  return new QWidget(parent);
}

using DayCommand = void (ReportModule::*)(CRynView& view, Printouts& printouts);
using GraphCommand = void (ReportModule::*)(CRynView& view);

void RegisterDayCommand(DayWindows& windows, RunPrintouts& run, int id, DayCommand command) {
  // The module is asked for before the printouts: Get would ask for it again after a failure, and
  // the user would see the same message twice. The command pointer is copied into the lambda,
  // while run is only referred to.
  windows.RegisterCommand(id, {[&run, command](CRynView& view) {
                                 ReportModule* module = run.Module(view.window());
                                 Printouts* printouts = module ? run.Get(view.window()) : nullptr;
                                 if (printouts != nullptr) (module->*command)(view, *printouts);
                               },
                               {}});
}

void RegisterGraphCommand(DayWindows& windows, RunPrintouts& run, int id, GraphCommand command) {
  windows.RegisterCommand(id, {[&run, command](CRynView& view) {
                                 if (ReportModule* module = run.Module(view.window()))
                                   (module->*command)(view);
                               },
                               {}});
}

}  // namespace

ReportModule* LoadReportModule(Dialogs& dialogs, QWidget* parent) {
  QString why;
  ReportModule* module = Load(&why);
  if (module == nullptr)
    ShowMessage(dialogs, parent,
                // TRANSLATORS: %1 says why, as "FILE is missing".
                TrText("Printing and graphs cannot be loaded: %1").arg(why), MessageButtons::Ok,
                MessageIcon::Exclamation);
  return module;
}

void InstallReportModule(ReportModule* module) { Installed() = module; }

// The null deleter does no harm while the pointer is null, as unique_ptr then never calls it; the
// assignment in Get brings the module's own deleter along.
RunPrintouts::RunPrintouts(Dialogs& dialogs, PrintDialogs* printDialogs, Profile* settings)
    : dialogs_(dialogs),
      printDialogs_(printDialogs),
      settings_(settings),
      printouts_(nullptr, nullptr) {}

Printouts* RunPrintouts::Get(QWidget* parent) {
  // Loading can fail with a message, and then printouts_ stays empty and a later Get tries anew.
  if (!printouts_)
    if (ReportModule* module = Module(parent))
      printouts_ = module->MakePrintouts(dialogs_, printDialogs_, settings_);
  return printouts_.get();
}

void RegisterGraphControl() { RegisterCustomControl(kGraphClass, &MakeGraph); }

void RegisterReportCommands(DayWindows& windows, RunPrintouts& printouts) {
  RegisterGraphControl();
  using namespace ids;
  RegisterDayCommand(windows, printouts, kCmdPrint, &ReportModule::PrintDay);
  RegisterDayCommand(windows, printouts, kCmdPrintPreview, &ReportModule::PreviewDay);
  RegisterDayCommand(windows, printouts, kCmdPrinterFont, &ReportModule::ChoosePrinterFont);
  RegisterGraphCommand(windows, printouts, kCmdCaloricAnalysis, &ReportModule::ShowCaloricAnalysis);
  RegisterGraphCommand(windows, printouts, kCmdNutrientAnalysis,
                       &ReportModule::ShowNutrientAnalysis);
}

}  // namespace kelvora
