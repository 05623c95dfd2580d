/*
 * Lets the user choose US or metric units: the choice is read from the profile when the dialog
 * opens, follows the radio buttons in units_, and is written back on OK.
 */
#include "tools/UnitsDlg.h"

#include <QRadioButton>

#include "ids/CommandIds.h"
#include "ids/ControlIds.h"
#include "resources/ToolDialogs.h"
#include "view/DayWindows.h"
#include "view/RynView.h"

namespace kelvora {
namespace {

const char* const kHelpPage = "units.html";

}  // namespace

CUnitsDlg::CUnitsDlg(Profile& profile, QWidget* parent)
    : TemplateDialog(UnitsTemplate(), parent), profile_(profile) {
  setProperty("helpTopic", QString::fromLatin1(kHelpPage));
  OnClicked(ids::kCtlUsUnits, [this] { units_ = UnitSystem::Us; });
  OnClicked(ids::kCtlMetricUnits, [this] { units_ = UnitSystem::Metric; });
}

void CUnitsDlg::OnInitDialog() {
  // Read before the button is checked: Qt's setChecked emits no clicked signal, so the click
  // handlers would not set units_.
  units_ = ReadUnits(profile_);
  const int shown = units_ == UnitSystem::Us ? ids::kCtlUsUnits : ids::kCtlMetricUnits;
  if (auto* button = Control<QRadioButton>(shown)) {
    button->setChecked(true);
    // The keyboard starts on the choice in force, as arrows move it.
    button->setFocus(Qt::OtherFocusReason);
  }
}

bool CUnitsDlg::OnOk() {
  // Stored as a number, 1 for metric and 0 for US.
  WriteSettings(profile_, {{Setting::Units, units_ == UnitSystem::Metric ? 1 : 0}});
  return true;
}

void RegisterUnitsCommand(DayWindows& windows) {
  windows.RegisterCommand(ids::kCmdUnits, {[](CRynView& view) {
                                             CUnitsDlg dialog(view.Windows().Run().profile,
                                                              view.window());
                                             // The result is not needed: OnOk has stored the
                                             // choice by the time exec returns.
                                             dialog.exec();
                                           },
                                           {}});
}

}  // namespace kelvora
