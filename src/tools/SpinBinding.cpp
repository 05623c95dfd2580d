/*
 * Turns the ranges of settings and metric inputs into the StepRange a spin button steps through,
 * and adjusts controls a dialog already has: its unit labels and a spin button's repeat delay.
 */
#include "tools/SpinBinding.h"

#include <utility>

#include "controls/SpinButton.h"
#include "framework/CustomControl.h"
#include "framework/Texts.h"
#include "ids/ControlIds.h"
#include "ids/StringIds.h"

namespace kelvora {

StepRange SettingRange(Setting setting, std::uint16_t step) {
  const SettingInfo& info = InfoOf(setting);
  return {info.range.low, info.range.high, step};
}

StepRange MetricRange(const MetricInput& input) {
  return {input.range.low, input.range.high, input.step, input.perUnit};
}

void ShowUnitLabels(TemplateDialog& dialog, UnitSystem units) {
  // Nothing is set back to pounds here, so the labels must still be as the template has them.
  if (units == UnitSystem::Us) return;
  using namespace ids;
  constexpr std::pair<int, int> kLabels[] = {{kCtlWeightUnit, kStrKilograms},
                                             {kCtlWeeklyUnit, kStrKilogramsWeek},
                                             {kCtlMonthlyUnit, kStrKilogramsMonth},
                                             {kCtlQuarterlyUnit, kStrKilogramsQuarter},
                                             {kCtlProjectedUnit, kStrKilogramsIn}};
  // A dialog may have only some of these labels; those it lacks are skipped.
  for (const auto& [control, text] : kLabels)
    if (dialog.Control(control) != nullptr) dialog.SetControlText(control, LoadText(text));
}

void SetSpinDelay(const QWidget* dialog, int id, int delay) {
  // An id without a custom control is passed over silently.
  if (CustomControl* spin = FindCustomControl(dialog, id))
    spin->SetProperty(QString::fromLatin1(SpinButton::kDelay), delay);
}

}  // namespace kelvora
