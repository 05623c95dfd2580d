// Calendar dates of days: the date a day file's name holds, dates as text, today's date, and
// the periods a review of days covers.
#pragma once

#include <chrono>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace kelvora {

// A calendar date, counted in days so that periods are plain arithmetic.
using Date = std::chrono::sys_days;

// The years a date may have: a wider range would read numbers that are no dates (a photo's
// "10000101") as days.
inline constexpr int kFirstDateYear = 1900;
inline constexpr int kLastDateYear = 2999;

// "2027-01-05".
std::string DateText(Date date);
// Exactly "YYYY-MM-DD", a date that exists, in the years above; nothing for any other text.
std::optional<Date> ParseDate(std::string_view text);
// The first date the file name holds: "2027-01-05" or "20270105" with any text around it but
// no digit right before or after it ("x120270105" holds none). Nothing when it holds none.
std::optional<Date> DateInFileName(std::string_view name);

// The calendar date of a moment in the local time zone.
Date LocalDate(std::time_t moment);
Date Today();

// The days from first to last, both included; last is never before first.
struct Period {
  Date first;
  Date last;

  // How many calendar days the period has.
  int Days() const { return static_cast<int>((last - first).count()) + 1; }
  bool Contains(Date date) const { return date >= first && date <= last; }
  friend bool operator==(const Period&, const Period&) = default;
};

// The last n days up to and including today (n at least 1).
Period LastDays(int n, Date today);
// The whole calendar month.
Period MonthPeriod(std::chrono::year_month yearMonth);
// From first to last; nothing when last is before first.
std::optional<Period> PeriodBetween(Date first, Date last);

}  // namespace kelvora
