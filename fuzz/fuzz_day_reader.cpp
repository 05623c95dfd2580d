// Feeds arbitrary bytes to the day reader. What it accepts must write back and read again
// to the same day, within the entry limit.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "day/DayArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kelvora;
  Meals day;
  if (ReadDay(std::span(data, size), day) != FileError::None) {
    for (const CMeal& meal : day)
      if (!meal.empty()) __builtin_trap();  // a refused file leaves no entries behind
    return 0;
  }
  std::size_t entries = 0;
  for (const CMeal& meal : day) {
    entries += meal.size();
    for (const CFood& entry : meal)
      if (!(entry.amount >= 0.1f && entry.amount <= 100.0f)) __builtin_trap();
  }
  if (entries > kMaxDayEntries) __builtin_trap();

  std::vector<std::uint8_t> bytes;
  if (WriteDay(day, bytes) != FileError::None) __builtin_trap();
  Meals again;
  if (ReadDay(bytes, again) != FileError::None || !(again == day)) __builtin_trap();
  return 0;
}
