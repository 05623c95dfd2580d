/*
 * Words the refusals of an edit that would take a day past kMaxDayEntries.
 */
#include "day/EntryLimit.h"

#include "base/Catalogue.h"
#include "base/StringTable.h"
#include "ids/StringIds.h"

namespace kelvora {

std::string FullDayMessage(std::string_view name) {
  return FormatText(LoadString(ids::kStrDayFull), name);
}

std::string NoRoomForEntriesText(std::string_view day, std::size_t held, std::size_t adding) {
  const std::string most = std::to_string(kMaxDayEntries);
  // A day already full gets the shorter text, since no smaller number of entries would fit either.
  if (held >= kMaxDayEntries) return FullDayMessage(day);
  return FormatText(
      Tr("%1 holds %2 entries; %3 more would be more than the %4 a day file can hold"),
      {day, std::to_string(held), std::to_string(adding), most});
}

}  // namespace kelvora
