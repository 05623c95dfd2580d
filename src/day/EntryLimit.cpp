#include "day/EntryLimit.h"

#include "base/StringTable.h"
#include "ids/StringIds.h"

namespace kelvora {

std::string FullDayMessage(std::string_view name) {
  return FormatText(LoadString(ids::kStrDayFull), name);
}

std::string NoRoomForEntriesText(std::string_view day, std::size_t held, std::size_t adding) {
  const std::string most = std::to_string(kMaxDayEntries);
  if (held >= kMaxDayEntries) return FullDayMessage(day);
  return std::string(day) + " holds " + std::to_string(held) + " entries; " + std::to_string(adding) +
         " more would be more than the " + most + " a day file can hold";
}

}  // namespace kelvora
