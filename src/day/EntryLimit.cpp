#include "day/EntryLimit.h"

namespace kelvora {

std::string NoRoomForEntriesText(std::string_view day, std::size_t held, std::size_t adding) {
  const std::string most = std::to_string(kMaxDayEntries);
  std::string text(day);
  if (held >= kMaxDayEntries)
    return text + " already holds " + most + " entries, the most a day file can hold";
  return text + " holds " + std::to_string(held) + " entries; " + std::to_string(adding) +
         " more would be more than the " + most + " a day file can hold";
}

}  // namespace kelvora
