// The spin buttons of the tool dialogs: each steps one value of its dialog within a range
// (BindSpin, controls/SpinButton.h).
#pragma once

#include <QWidget>
#include <cstdint>

#include "base/BodyUnits.h"
#include "controls/SpinButton.h"
#include "framework/TemplateDialog.h"
#include "health/InputRanges.h"
#include "settings/SettingsIndex.h"

namespace kelvora {

// The accepted range of setting, the values its spin button steps through.
StepRange SettingRange(Setting setting, std::uint16_t step = 1);

// The range a metric input steps through (tenths of a kilogram for a weight).
StepRange MetricRange(const MetricInput& input);

// Metric units name kilograms beside the weights of dialog (its controls kCtlWeightUnit and
// the plan's kCtlWeeklyUnit to kCtlProjectedUnit); the template names pounds.
void ShowUnitLabels(TemplateDialog& dialog, UnitSystem units);

// Sets the spin button's "Delay", the milliseconds between repeats while it is held.
void SetSpinDelay(const QWidget* dialog, int id, int delay);

}  // namespace kelvora
