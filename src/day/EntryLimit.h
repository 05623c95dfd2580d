// The most entries a day may hold, and why an edit that would pass it is refused.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "day/DayArchive.h"

namespace kelvora {

// Whether a day of held entries has room for adding more (a day file holds kMaxDayEntries).
constexpr bool HasRoomForEntries(std::size_t held, std::size_t adding) {
  return held <= kMaxDayEntries && adding <= kMaxDayEntries - held;
}

// What refuses an entry to a full day, for the program and kvtool alike: "NAME already holds
// 32764 entries, the most a day file can hold". name is the day's file, or a new day's title.
std::string FullDayMessage(std::string_view name);

// Why adding entries to the day named day (its path or title), which holds held, is refused.
std::string NoRoomForEntriesText(std::string_view day, std::size_t held, std::size_t adding);

}  // namespace kelvora
