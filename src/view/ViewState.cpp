/*
 * Keeps the shared values in one function-local static, built at first use and kept until the
 * program ends. The day's values are returned by reference, so a caller that holds on to it sees
 * later changes.
 */
#include "view/ViewState.h"

namespace kelvora {
namespace {

struct State {
  std::uint16_t fatWarningPercent = 0;
  NutrientValues currentDayValues;
  bool currentDayMode = false;
};

State& Shared() {
  static State state;
  return state;
}

}  // namespace

std::uint16_t FatWarningPercent() { return Shared().fatWarningPercent; }
void SetFatWarningPercent(std::uint16_t percent) { Shared().fatWarningPercent = percent; }

const NutrientValues& CurrentDayValues() { return Shared().currentDayValues; }
void SetCurrentDayValues(const NutrientValues& values) { Shared().currentDayValues = values; }
bool CurrentDayMode() { return Shared().currentDayMode; }
void SetCurrentDayMode(bool on) { Shared().currentDayMode = on; }

}  // namespace kelvora
