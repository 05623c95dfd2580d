/*
 * Converts dates to and from text and works out periods of days. Both parsers go through DateAt,
 * which takes the digits apart and leaves it to DateOf to refuse impossible dates and years out of
 * range; text that holds no date gives nothing rather than an error. Periods include their first
 * and their last day.
 */
#include "day/DayDate.h"

#include <cstddef>
#include <cstdint>

#include "base/AsciiText.h"

namespace kelvora {
namespace {

using std::chrono::day;
using std::chrono::month;
using std::chrono::year;
using std::chrono::year_month_day;

constexpr std::size_t kDashedLength = 10;  // 2027-01-05
constexpr std::size_t kCompactLength = 8;  // 20270105
constexpr std::size_t kYearDigits = 4;
constexpr std::size_t kTwoDigits = 2;

// The value of count digits at text[pos], or nothing when one of them is no digit.
std::optional<unsigned> DigitsAt(std::string_view text, std::size_t pos, std::size_t count) {
  if (pos + count > text.size()) return std::nullopt;
  unsigned value = 0;
  for (std::size_t i = pos; i < pos + count; ++i) {
    if (!IsDigit(text[i])) return std::nullopt;
    value = value * 10 + static_cast<unsigned>(text[i] - '0');
  }
  return value;
}

std::optional<Date> DateOf(unsigned y, unsigned m, unsigned d) {
  if (y < static_cast<unsigned>(kFirstDateYear) || y > static_cast<unsigned>(kLastDateYear))
    return std::nullopt;
  const year_month_day date{year(static_cast<int>(y)), month(m), day(d)};
  // Checked before converting, since a day past the month's end would otherwise roll over:
  // 2027-02-30 would become 2027-03-02.
  if (!date.ok()) return std::nullopt;
  return Date(date);
}

// A date written from pos, its year, month and day apart by "-" (dashed) or not.
std::optional<Date> DateAt(std::string_view text, std::size_t pos, bool dashed) {
  if (pos + (dashed ? kDashedLength : kCompactLength) > text.size()) return std::nullopt;
  const std::size_t step = dashed ? 1 : 0;
  // From pos 0 the month is at 5 and the day at 8 when dashed, at 4 and 6 when compact.
  const std::size_t monthAt = pos + kYearDigits + step;
  const std::size_t dayAt = monthAt + kTwoDigits + step;
  if (dashed && (text[monthAt - 1] != '-' || text[dayAt - 1] != '-')) return std::nullopt;
  const auto y = DigitsAt(text, pos, kYearDigits);
  const auto m = DigitsAt(text, monthAt, kTwoDigits);
  const auto d = DigitsAt(text, dayAt, kTwoDigits);
  if (!y || !m || !d) return std::nullopt;
  return DateOf(*y, *m, *d);
}

bool DigitAt(std::string_view text, std::size_t pos) {
  return pos < text.size() && IsDigit(text[pos]);
}

void AppendDigits(std::string& out, unsigned value, std::size_t count) {
  std::string digits(count, '0');
  // Fills from the right, so 5 in two places gives "05".
  for (std::size_t i = count; i-- > 0; value /= 10) digits[i] = static_cast<char>('0' + value % 10);
  out += digits;
}

}  // namespace

std::string DateText(Date date) {
  const year_month_day ymd{date};
  std::string text;
  text.reserve(kDashedLength);
  AppendDigits(text, static_cast<unsigned>(static_cast<int>(ymd.year())), kYearDigits);
  text += '-';
  AppendDigits(text, static_cast<unsigned>(ymd.month()), kTwoDigits);
  text += '-';
  AppendDigits(text, static_cast<unsigned>(ymd.day()), kTwoDigits);
  return text;
}

std::optional<Date> ParseDate(std::string_view text) {
  if (text.size() != kDashedLength) return std::nullopt;
  return DateAt(text, 0, true);
}

std::optional<Date> DateInFileName(std::string_view name) {
  for (std::size_t pos = 0; pos + kCompactLength <= name.size(); ++pos) {
    // A date starts a run of digits: inside a longer number it is none.
    if (!IsDigit(name[pos]) || (pos > 0 && IsDigit(name[pos - 1]))) continue;
    // A digit right after the date would make it part of a longer number, so 2027-01-051 is passed
    // over. A failed try moves on to the next start; the leftmost valid date wins.
    if (!DigitAt(name, pos + kDashedLength))
      if (const auto date = DateAt(name, pos, true)) return date;
    if (!DigitAt(name, pos + kCompactLength))
      if (const auto date = DateAt(name, pos, false)) return date;
  }
  return std::nullopt;
}

Date LocalDate(std::time_t moment) {
  std::tm local{};
  // Without a local time the UTC day stands in; floor also rounds moments before 1970 down to
  // their own day.
  if (::localtime_r(&moment, &local) == nullptr)
    return std::chrono::floor<std::chrono::days>(std::chrono::system_clock::from_time_t(moment));
  // tm counts years from 1900 and months from 0: 127 and 0 mean January 2027.
  return Date(year_month_day{year(local.tm_year + 1900),
                             month(static_cast<unsigned>(local.tm_mon + 1)),
                             day(static_cast<unsigned>(local.tm_mday))});
}

Date Today() { return LocalDate(std::time(nullptr)); }

Period LastDays(int n, Date today) {
  const int days = n < 1 ? 1 : n;
  // Today counts as one of the days: 7 days up to 2027-01-07 begin on 2027-01-01.
  return {today - std::chrono::days(days - 1), today};
}

Period MonthPeriod(std::chrono::year_month yearMonth) {
  const year_month_day first{yearMonth / day(1)};
  // The last day follows the month's own length, 29 for February 2028.
  const year_month_day last{yearMonth / std::chrono::last};
  return {Date(first), Date(last)};
}

std::optional<Period> PeriodBetween(Date first, Date last) {
  // Equal dates make a period of one day; reversed ones are refused, not swapped.
  if (last < first) return std::nullopt;
  return Period{first, last};
}

}  // namespace kelvora
