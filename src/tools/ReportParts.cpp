#include "tools/ReportParts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include "controls/SpinButton.h"
#include "controls/SpinButtonAccessible.h"
#include "framework/MessageBox.h"
#include "framework/Texts.h"
#include "ids/CommandIds.h"
#include "view/DayWindows.h"
#include "view/RynView.h"

namespace kelvora {
namespace {

// Returns a reference to the one static pointer, so SetReportParts() can assign through it.
const ReportParts*& Installed() {
  static const ReportParts* parts = nullptr;
  return parts;
}

// The same place from the program's folder in the build folder as in an installed system.
QString ModulePlace() {
  return QDir::cleanPath(QDir(QCoreApplication::applicationDirPath())
                             .filePath(QStringLiteral(KV_REPORT_MODULE_FROM_PROGRAM)));
}

bool LoadModule(QString* error) {
  using Entry = void (*)();
  const QString place = ModulePlace();
  if (!QFileInfo::exists(place)) {
    *error = TrText("%1 is missing").arg(place);
    return false;
  }
  QLibrary module(place);
  // Kept for the run: the graphs and printers it makes live as long as their windows.
  module.setLoadHints(QLibrary::PreventUnloadHint);
  // resolve() loads the library, so the load hints have to be set before it.
  auto entry = reinterpret_cast<Entry>(module.resolve(kReportModuleEntry));
  if (entry == nullptr) {
    *error = module.errorString();
    return false;
  }
  entry();
  // The entry returns nothing; that it worked shows only in the pointer it has set.
  return Installed() != nullptr;
}

// Whoever opens a dialog with a graph has loaded the module first, or has said why it
// cannot be: here a failure is quiet.
QWidget* MakeGraph(const ControlTemplate& t, QWidget* parent) {
  QString error;
  if (Installed() != nullptr || LoadModule(&error)) return Installed()->makeGraph(t, parent);
  // A plain widget takes the graph's place, so the dialog can still be made.
  return new QWidget(parent);
}

// The command keeps pointers to windows and printouts, so both must live as long as it can be run.
void RegisterStandInCommand(DayWindows& windows, RunPrintouts& run, int id) {
  DayWindows* days = &windows;
  RunPrintouts* printouts = &run;
  windows.RegisterCommand(id, {[days, printouts, id](CRynView& view) {
                                 // The real command replaces this one: nothing of it is
                                 // used after.
                                 DayWindows* const windows = days;
                                 const int command = id;
                                 const ReportParts* parts = printouts->Parts(view.window());
                                 Printouts* made = parts ? printouts->Get(view.window()) : nullptr;
                                 if (made == nullptr) return;
                                 parts->registerParts(*windows, *made);
                                 if (const ViewCommand* real = windows->FindCommand(command))
                                   real->run(view);
                               },
                               {}});
}

}  // namespace

void SetReportParts(const ReportParts* parts) { Installed() = parts; }

const ReportParts* LoadReportParts(Dialogs& dialogs, QWidget* parent) {
  if (Installed() != nullptr) return Installed();
  QString error;
  // A failed load is not remembered: each later call tries again and shows its message again.
  if (!LoadModule(&error)) {
    ShowMessage(dialogs, parent, TrText("Printing and graphs cannot be loaded: %1").arg(error),
                MessageButtons::Ok, MessageIcon::Exclamation);
    return nullptr;
  }
  return Installed();
}

RunPrintouts::RunPrintouts(Dialogs& dialogs, PrintDialogs* printDialogs)
    : dialogs_(dialogs), printDialogs_(printDialogs) {}

RunPrintouts::~RunPrintouts() {
  // The parts that made the object also delete it; parts_ is never null once printouts_ is set.
  if (printouts_ != nullptr) parts_->deletePrintouts(printouts_);
}

Printouts* RunPrintouts::Get(QWidget* parent) {
  if (printouts_ == nullptr) {
    parts_ = LoadReportParts(dialogs_, parent);
    if (parts_ != nullptr) printouts_ = parts_->makePrintouts(dialogs_, printDialogs_);
  }
  return printouts_;
}

void RegisterReportStandIns(DayWindows& windows, RunPrintouts& printouts) {
  RegisterCustomControl(SpinButton::kClassName, &SpinButton::Make);
  InstallSpinButtonAccessible();
  RegisterCustomControl(kGraphClass, &MakeGraph);
  using namespace ids;
  for (int id :
       {kCmdPrint, kCmdPrintPreview, kCmdPrinterFont, kCmdCaloricAnalysis, kCmdNutrientAnalysis})
    RegisterStandInCommand(windows, printouts, id);
}

}  // namespace kelvora
