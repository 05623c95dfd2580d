// Dates of days: read from file names and text, the local date of a moment, and periods.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "day/DayDate.h"

namespace kelvora {
namespace {

using namespace std::chrono;

// Nothing here checks ok(), so callers must pass dates that exist.
Date D(int y, unsigned m, unsigned d) { return Date(year(y) / month(m) / day(d)); }

struct NameCase {
  const char* name;
  std::optional<Date> date;
};

TEST(DayDate, DateInFileName) {
  // A date is eight digits, or ten characters with both dashes, and a digit on either side rules
  // it out: x120270105 holds 20270105, but the 1 before it makes a longer number. A candidate that
  // is no real date doesn't end the search, so month 13 is passed over and 20270201 found.
  const NameCase cases[] = {
      {"2027-01-05.kv2", D(2027, 1, 5)},
      {"20270105.kv2", D(2027, 1, 5)},
      {"monday 2027-01-05 lunch.kv2", D(2027, 1, 5)},
      {"diary-20270105-final.kv2", D(2027, 1, 5)},
      {"café_20270105.KV2", D(2027, 1, 5)},
      {"2027-01-05", D(2027, 1, 5)},
      {"2028-02-29.kv2", D(2028, 2, 29)},
      // The first date the name holds.
      {"2027-01-05 to 2027-01-11.kv2", D(2027, 1, 5)},
      {"2027-13-01 then 20270201.kv2", D(2027, 2, 1)},
      // Inside a longer number, or no date that exists.
      {"x120270105.kv2", std::nullopt},
      {"202701051.kv2", std::nullopt},
      {"2027-01-051.kv2", std::nullopt},
      {"12027-01-05.kv2", std::nullopt},
      {"2027-02-29.kv2", std::nullopt},
      {"2027-02-30.kv2", std::nullopt},
      {"20271305.kv2", std::nullopt},
      {"20270100.kv2", std::nullopt},
      {"1899-12-31.kv2", std::nullopt},
      {"3000-01-01.kv2", std::nullopt},
      {"2027-1-5.kv2", std::nullopt},
      {"2027/01/05.kv2", std::nullopt},
      {"2027-0105.kv2", std::nullopt},
      {"monday.kv2", std::nullopt},
      {"", std::nullopt},
  };
  for (const NameCase& c : cases) EXPECT_EQ(DateInFileName(c.name), c.date) << c.name;
}

// Parsing takes the dashed form and nothing around it, unlike the search in file names.
// "2027-01-0x" and "x2027-01-0" have the right ten characters, so a check of the length alone
// would let them through.
TEST(DayDate, ParseAndTextAreExact) {
  EXPECT_EQ(ParseDate("2027-01-05"), D(2027, 1, 5));
  EXPECT_EQ(DateText(D(2027, 1, 5)), "2027-01-05");
  EXPECT_EQ(DateText(D(1900, 12, 31)), "1900-12-31");
  for (const char* text : {"20270105", " 2027-01-05", "2027-01-05 ", "2027-01-5", "2027-02-29",
                           "2027-01-0x", "x2027-01-0", ""})
    EXPECT_EQ(ParseDate(text), std::nullopt) << text;
}

TEST(DayDate, LocalDateFollowsTheTimeZone) {
  const char* saved = std::getenv("TZ");
  // Copied before the loop, because setenv may invalidate the text getenv points to; afterwards
  // the pointer only tells whether TZ was set.
  const std::string before = saved ? saved : "";
  struct Case {
    const char* zone;
    std::time_t moment;
    Date date;
  };
  // POSIX zone texts, which need no zone database.
  const Case cases[] = {{"UTC0", 0, D(1970, 1, 1)},
                        {"EST5", 0, D(1969, 12, 31)},
                        {"ABC-10", 14 * 3600, D(1970, 1, 2)},
                        {"UTC0", 1798761599, D(2026, 12, 31)}};
  // POSIX offsets count hours behind UTC. EST5 puts moment 0 at 19:00 the day before, and ABC-10
  // puts 14:00 UTC at midnight, already 2 January. The last moment is one second before 2027 in
  // UTC.
  for (const Case& c : cases) {
    ::setenv("TZ", c.zone, 1);
    ::tzset();
    EXPECT_EQ(LocalDate(c.moment), c.date) << c.zone << " " << c.moment;
  }
  // An unset TZ and an empty one are different settings, so each is put back as it was.
  if (saved)
    ::setenv("TZ", before.c_str(), 1);
  else
    ::unsetenv("TZ");
  ::tzset();
}

TEST(DayDate, Periods) {
  struct Case {
    Period period;
    Date first;
    Date last;
    int days;
  };
  // Both ends count: seven days up to 5 January start on 30 December, and a length of 0 still
  // gives one day. The ten years from 2017 have two leap days, 2020 and 2024, so 3650 + 2 = 3652.
  const Case cases[] = {
      {LastDays(7, D(2027, 1, 5)), D(2026, 12, 30), D(2027, 1, 5), 7},
      {LastDays(30, D(2027, 3, 1)), D(2027, 1, 31), D(2027, 3, 1), 30},
      {LastDays(0, D(2027, 3, 1)), D(2027, 3, 1), D(2027, 3, 1), 1},
      {MonthPeriod(year(2028) / February), D(2028, 2, 1), D(2028, 2, 29), 29},
      {MonthPeriod(year(2027) / February), D(2027, 2, 1), D(2027, 2, 28), 28},
      {MonthPeriod(year(2027) / December), D(2027, 12, 1), D(2027, 12, 31), 31},
      {*PeriodBetween(D(2027, 1, 5), D(2027, 1, 5)), D(2027, 1, 5), D(2027, 1, 5), 1},
      {*PeriodBetween(D(2017, 1, 1), D(2026, 12, 31)), D(2017, 1, 1), D(2026, 12, 31), 3652},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.period.first, c.first) << DateText(c.first);
    EXPECT_EQ(c.period.last, c.last) << DateText(c.last);
    EXPECT_EQ(c.period.Days(), c.days) << DateText(c.first);
    EXPECT_TRUE(c.period.Contains(c.first) && c.period.Contains(c.last));
    EXPECT_FALSE(c.period.Contains(c.first - days(1)) || c.period.Contains(c.last + days(1)));
  }
  // An end before the start gives no period; the ends are not swapped.
  EXPECT_EQ(PeriodBetween(D(2027, 1, 6), D(2027, 1, 5)), std::nullopt);
}

}  // namespace
}  // namespace kelvora
