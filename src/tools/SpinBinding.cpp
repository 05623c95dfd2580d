#include "tools/SpinBinding.h"

#include <utility>

#include "controls/SpinButton.h"
#include "framework/CustomControl.h"

namespace kelvora {

StepRange SettingRange(Setting setting, std::uint16_t step) {
  const SettingInfo& info = InfoOf(setting);
  return {info.range.low, info.range.high, step};
}

void BindSpin(QWidget* dialog, int id, std::uint16_t& value, const StepRange& range,
              std::function<void()> changed) {
  BindCustomEvent(dialog, id, kEventSpinUp, [&value, range, changed] {
    if (StepUp(value, range)) changed();
  });
  BindCustomEvent(dialog, id, kEventSpinDown, [&value, range, changed = std::move(changed)] {
    if (StepDown(value, range)) changed();
  });
}

void SetSpinDelay(const QWidget* dialog, int id, int delay) {
  if (CustomControl* spin = FindCustomControl(dialog, id))
    spin->SetProperty(QString::fromLatin1(SpinButton::kDelay), delay);
}

}  // namespace kelvora
