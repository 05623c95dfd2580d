// What the day windows share across the program: the fat warning threshold and the day
// handed to the caloric analysis graphs (the day window that last had the focus is
// ActiveDietView, in RynView.h).
#pragma once

#include <cstdint>

#include "food/NutrientValues.h"

namespace kelvora {

// The share of calories from fat, in percent, from which a food counts as fatty. 0 until
// the first day window reads it from the settings.
std::uint16_t FatWarningPercent();
void SetFatWarningPercent(std::uint16_t percent);

// The day total the caloric analysis shows, and whether it is to show it.
const NutrientValues& CurrentDayValues();
void SetCurrentDayValues(const NutrientValues& values);
bool CurrentDayMode();
void SetCurrentDayMode(bool on);

}  // namespace kelvora
