// The spin buttons of the tool dialogs: each steps one value of its dialog within a range.
#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>

#include "controls/StepRule.h"
#include "settings/SettingsIndex.h"

namespace kelvora {

// The accepted range of setting, the values its spin button steps through.
StepRange SettingRange(Setting setting, std::uint16_t step = 1);

// Binds the spin button id of dialog to value: "SPINUP" and "SPINDOWN" step it within range
// and call changed when it changed (a pull back to a bound included). value must live as
// long as the dialog.
void BindSpin(QWidget* dialog, int id, std::uint16_t& value, const StepRange& range,
              std::function<void()> changed);

// Sets the spin button's "Delay", the milliseconds between repeats while it is held.
void SetSpinDelay(const QWidget* dialog, int id, int delay);

}  // namespace kelvora
