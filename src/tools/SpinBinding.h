// The spin buttons of the tool dialogs: each steps one value of its dialog within a range
// (BindSpin, controls/SpinButton.h).
#pragma once

#include <QWidget>
#include <cstdint>

#include "controls/SpinButton.h"
#include "settings/SettingsIndex.h"

namespace kelvora {

// The accepted range of setting, the values its spin button steps through.
StepRange SettingRange(Setting setting, std::uint16_t step = 1);

// Sets the spin button's "Delay", the milliseconds between repeats while it is held.
void SetSpinDelay(const QWidget* dialog, int id, int delay);

}  // namespace kelvora
