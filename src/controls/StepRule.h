// How a dialog steps a value with its spin button's "SPINUP" and "SPINDOWN" events.
//
// The bound is tested before stepping, so a value off the step grid passes its bound once
// by less than a step and is pulled back to it by the next press: with 50..400 step 5 a
// stored 398 goes up to 403 and then to 400, a stored 52 down to 47 and then to 50.
//
// Both steps return whether the value changed. A dialog treats every change alike, the
// pull back to a bound (403 to 400) included: it renews the value's text and recomputes
// what depends on it, so what it shows is what it stores.
//
//   if (StepUp(weight_, kWeightRange)) ShowWeight();
#pragma once

#include <algorithm>
#include <cstdint>

namespace kelvora {

struct StepRange {
  std::uint16_t minimum;
  std::uint16_t maximum;
  std::uint16_t step;
  // How many of the value make one of what it shows: 10 for tenths of a kilogram.
  std::uint16_t perUnit = 1;
};

// Below the maximum: value + step; otherwise the maximum. Never wraps past 65535.
inline bool StepUp(std::uint16_t& value, const StepRange& range) {
  const std::uint16_t old = value;
  if (value < range.maximum) {
    value = static_cast<std::uint16_t>(std::min<int>(value + range.step, UINT16_MAX));
  } else {
    value = range.maximum;
  }
  return value != old;
}

// Above the minimum: value - step; otherwise the minimum. Never wraps below 0.
inline bool StepDown(std::uint16_t& value, const StepRange& range) {
  const std::uint16_t old = value;
  if (value > range.minimum) {
    value = static_cast<std::uint16_t>(std::max<int>(value - range.step, 0));
  } else {
    value = range.minimum;
  }
  return value != old;
}

// A value read from the settings, brought into range before it is shown.
inline std::uint16_t ClampToRange(std::uint16_t value, const StepRange& range) {
  return std::clamp(value, range.minimum, std::max(range.minimum, range.maximum));
}

}  // namespace kelvora
