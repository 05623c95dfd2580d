// Feeds arbitrary bytes to the recovery file reader. What it accepts must encode back to the
// same bytes (a record of the version before, to bytes that read as the same record), and a day
// it holds goes through the day reader as any day file does.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "day/DayArchive.h"
#include "day/RecoveryJournal.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kelvora;
  const std::span<const std::uint8_t> input(data, size);
  const std::optional<RecoveryRecord> record = DecodeRecovery(input);
  if (!record) return 0;
  if (record->meal < 0 || record->meal >= kMealCount) __builtin_trap();
  const std::vector<std::uint8_t> again = EncodeRecovery(*record);
  constexpr std::string_view kFirstVersion = "KVRECOVERY 1\n";
  const bool first =
      size >= kFirstVersion.size() && std::equal(kFirstVersion.begin(), kFirstVersion.end(), data);
  if (first) {
    if (DecodeRecovery(again) != record) __builtin_trap();
  } else if (again.size() != size || !std::equal(again.begin(), again.end(), data)) {
    __builtin_trap();
  }
  Meals day;
  ReadDay(record->day, day);
  return 0;
}
