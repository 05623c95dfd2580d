/*
 * Gives spin buttons their limits from the settings table and sets their repeat delay; an id
 * without a custom control is ignored.
 */
#include "tools/SpinBinding.h"

#include "controls/SpinButton.h"
#include "framework/CustomControl.h"

namespace kelvora {

StepRange SettingRange(Setting setting, std::uint16_t step) {
  const SettingInfo& info = InfoOf(setting);
  return {info.range.low, info.range.high, step};
}

void SetSpinDelay(const QWidget* dialog, int id, int delay) {
  if (CustomControl* spin = FindCustomControl(dialog, id))
    spin->SetProperty(QString::fromLatin1(SpinButton::kDelay), delay);
}

}  // namespace kelvora
