/*
 * Lets the user step a percentage and, on OK, writes it to the profile's settings and passes it to
 * the day windows.
 */
#include "view/FatWarningDlg.h"

#include "controls/SpinButton.h"
#include "framework/CustomControl.h"
#include "ids/ControlIds.h"
#include "resources/ViewDialogs.h"
#include "view/DayWindows.h"

namespace kelvora {
namespace {

constexpr StepRange kPercentRange{0, 99, 1};
constexpr int kSpinDelay = 50;
const char* const kHelpPage = "day.html";

}  // namespace

CFatWarningDlg::CFatWarningDlg(DayWindows& windows, QWidget* parent)
    : TemplateDialog(FatWarningTemplate(), parent), windows_(windows) {
  setProperty("helpTopic", QString::fromLatin1(kHelpPage));
  BindSpin(this, ids::kCtlSpinFat, ids::kCtlFatValueText, value_, kPercentRange,
           [this] { ShowValue(); });
}

void CFatWarningDlg::OnInitDialog() {
  // Without the spin control only the delay is skipped; the level is still loaded and shown.
  if (CustomControl* spin = FindCustomControl(this, ids::kCtlSpinFat))
    spin->SetProperty("Delay", kSpinDelay);
  // From the settings file, not from the threshold in use.
  value_ = ReadSetting(Setting::FatWarningPercent, windows_.Run().profile);
  // Assigning value_ directly runs no callback, so the text must be refreshed here.
  ShowValue();
}

void CFatWarningDlg::ShowValue() { SetControlText(ids::kCtlFatValueText, QString::number(value_)); }

// Until this runs, a stepped level lives only in value_, which Value() returns even if OK is never
// pressed.
bool CFatWarningDlg::OnOk() {
  WriteSettings(windows_.Run().profile, {{Setting::FatWarningPercent, value_}});
  windows_.SetFatWarningPercent(value_);
  return true;
}

}  // namespace kelvora
