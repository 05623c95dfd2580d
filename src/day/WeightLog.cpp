/*
 * Keeps body weights as whole tenths of a pound, one per date, and turns them into file text,
 * display text and a trend. The entries stay sorted by date because Add inserts at the place a
 * binary search gives, and lookup, removal and the trend all rely on that order. Reading goes from
 * the file's bytes through ParseWeightLog, line by line, into Add; saving goes through Text to an
 * atomic write. Kilograms exist only at the edges: they are converted on entry and for display,
 * and never reach the file.
 */
#include "day/WeightLog.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <span>
#include <system_error>

#include "base/AsciiText.h"
#include "base/AtomicFile.h"
#include "base/BodyUnits.h"
#include "base/Catalogue.h"
#include "base/StringTable.h"
#include "base/UserFolders.h"

namespace kelvora {
namespace {

namespace fs = std::filesystem;

constexpr int kTenthsPerPound = 10;
constexpr mode_t kPrivateFolder = 0700;
constexpr mode_t kPrivateFile = 0600;
constexpr int kMovingAverageDays = 7;
constexpr double kDaysPerWeek = 7;

bool ByDate(const LoggedWeight& entry, Date date) { return entry.date < date; }

void AddProblem(WeightLogRead& read, std::size_t line, std::string reason) {
  read.AddProblem(line, std::move(reason), kWeightProblemsKept);
}

}  // namespace

// The lower limit has to be checked here: "0.9" would be 9 tenths, below the 10 that make a pound,
// and gives nothing.
std::optional<std::int32_t> ParseWeight(std::string_view text) {
  const auto tenths = TenthsValue(text, kMostWeightTenths);
  if (!tenths || *tenths < kLeastWeightTenths || *tenths > kMostWeightTenths) return std::nullopt;
  return tenths;
}

// The fraction is left out when it is zero: 1805 gives "180.5" and 1800 gives "180".
std::string WeightText(std::int32_t tenths) {
  std::string text = std::to_string(tenths / kTenthsPerPound);
  if (const std::int32_t tenth = std::abs(tenths % kTenthsPerPound); tenth != 0)
    text += "." + std::to_string(tenth);
  return text;
}

std::optional<std::int32_t> ParseWeight(UnitSystem units, std::string_view text) {
  if (units == UnitSystem::Us) return ParseWeight(text);
  const auto tenths = TenthsValue(text, kMostKilogramTenths);
  // The limits are checked in kilograms, before the conversion; the static_asserts on these
  // limits, further down, ensure that the result also lies within the log's own range.
  if (!tenths || *tenths < kLeastKilogramTenths || *tenths > kMostKilogramTenths)
    return std::nullopt;
  return PoundTenthsOf(units, *tenths);
}

std::string WeightText(UnitSystem units, std::int32_t poundTenths) {
  return WeightText(TenthsIn(units, poundTenths));
}

// A tenth of a kilogram is about 2.2 tenths of a pound, so several logged values share one metric
// value. 1805 (180.5 pounds) shows as 819, and PoundTenthsOf turns 819 into 1806. Kilograms
// survive the way to pounds and back, but a weight entered in pounds may not survive the way
// through kilograms.
std::int32_t TenthsIn(UnitSystem units, std::int32_t poundTenths) {
  return units == UnitSystem::Us ? poundTenths : KilogramTenthsOfPoundTenths(poundTenths);
}

std::int32_t PoundTenthsOf(UnitSystem units, std::int32_t tenths) {
  return units == UnitSystem::Us ? tenths : PoundTenthsOfKilogramTenths(tenths);
}

double WeightIn(UnitSystem units, double pounds) {
  return units == UnitSystem::Us ? pounds : pounds * kKilogramsPerPound;
}

std::optional<std::int32_t> WeightLog::WeightOn(Date date) const {
  const auto it = std::lower_bound(entries_.begin(), entries_.end(), date, ByDate);
  // The search gives the first entry on or after date, so a hit still has to be compared, and the
  // end must be ruled out before it is dereferenced.
  if (it == entries_.end() || it->date != date) return std::nullopt;
  return it->tenths;
}

std::optional<LoggedWeight> WeightLog::Latest() const {
  if (entries_.empty()) return std::nullopt;
  return entries_.back();
}

bool WeightLog::Add(Date date, std::int32_t tenths) {
  // One search serves both purposes: the entry found is either the date's own, which refuses the
  // new weight, or the one to insert before, which keeps the order. The range of tenths is not
  // checked here. Replacing a weight takes a Remove first.
  const auto it = std::lower_bound(entries_.begin(), entries_.end(), date, ByDate);
  if (it != entries_.end() && it->date == date) return false;
  entries_.insert(it, {date, tenths});
  return true;
}

bool WeightLog::Remove(Date date) {
  const auto it = std::lower_bound(entries_.begin(), entries_.end(), date, ByDate);
  if (it == entries_.end() || it->date != date) return false;
  entries_.erase(it);
  return true;
}

std::string WeightLog::Text() const {
  std::string text;
  for (const LoggedWeight& entry : entries_) {
    text += DateText(entry.date);
    text += ' ';
    text += WeightText(entry.tenths);
    text += '\n';
  }
  return text;
}

WeightLogRead ParseWeightLog(std::string_view text) {
  WeightLogRead read;
  TextLines lines(text);
  for (std::string_view line; lines.Next(line);) {
    const std::size_t number = lines.Number();
    // Measured before a CR and the blanks are cut off, so these count towards the limit too.
    if (line.size() > kWeightLineLimit) {
      AddProblem(read, number,
                 FormatText(Tr("the line is longer than %1 characters"),
                            std::to_string(kWeightLineLimit)));
      continue;
    }
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    line = TrimBlanks(line);
    if (line.empty()) continue;
    const auto [dateText, weightText] = SplitWord(line);
    const auto date = ParseDate(dateText);
    if (!date) {
      AddProblem(read, number, std::string(Tr("not a date (YYYY-MM-DD) at the start of the line")));
      continue;
    }
    // The overload without units: the file holds pounds, whatever units the user has chosen.
    const auto tenths = ParseWeight(weightText);
    if (!tenths) {
      AddProblem(read, number,
                 std::string(Tr("not a weight after the date (1 to 999.9 pounds, one decimal)")));
      continue;
    }
    if (!read.log.Add(*date, *tenths))
      AddProblem(read, number, FormatText(Tr("a second weight for %1"), DateText(*date)));
  }
  return read;
}

WeightLogRead ReadWeightLog(const fs::path& path) {
  WeightLogRead read;
  std::string bytes;
  if (const FileError error = ReadRegularFileIfAny(path, kWeightLogLimit, bytes);
      error != FileError::None) {
    // After an error or for a file that is too large the log is left empty, just as for a missing
    // file. Callers must look at error and tooLarge before they save, or the empty log would
    // replace the user's weights.
    read.error = error;
  } else if (bytes.size() > kWeightLogLimit) {
    read.tooLarge = true;
  } else {
    read = ParseWeightLog(bytes);
  }
  return read;
}

FileError MakeWeightLogFolder(const fs::path& path) {
  const fs::path folder = path.parent_path();
  if (folder.empty()) return FileError::None;
  std::error_code error;
  // Missing parents get the default permissions; only the last folder is made with 0700, which is
  // why it has its own mkdir. A folder that exists already is accepted and keeps its mode.
  if (!folder.parent_path().empty() && !fs::exists(folder.parent_path(), error)) {
    fs::create_directories(folder.parent_path(), error);
    if (error) return FileErrorFromErrno(error.value(), FileAction::Save);
  }
  if (::mkdir(folder.c_str(), kPrivateFolder) != 0 && errno != EEXIST)
    return FileErrorFromErrno(errno, FileAction::Save);
  return FileError::None;
}

FileError SaveWeightLog(const fs::path& path, const WeightLog& log) {
  if (const FileError error = MakeWeightLogFolder(path); error != FileError::None) return error;
  return SaveFileAtomically(path, TextBytes(log.Text()), kPrivateFile);
}

fs::path DefaultWeightLogPath() {
  return XdgFolder("XDG_DATA_HOME", ".local/share") / "kelvora" / "weights.txt";
}

// The kilogram limits are the widest that fit the pound limits. 0.5 kg is 11 tenths of a pound,
// while 0.4 kg would be 9, below 10; 453.5 kg is 9998, while 453.6 kg would be 10000, above 9999.
static_assert(PoundTenthsOfKilogramTenths(kLeastKilogramTenths) >= kLeastWeightTenths &&
              PoundTenthsOfKilogramTenths(kLeastKilogramTenths - 1) < kLeastWeightTenths);
static_assert(PoundTenthsOfKilogramTenths(kMostKilogramTenths) <= kMostWeightTenths &&
              PoundTenthsOfKilogramTenths(kMostKilogramTenths + 1) > kMostWeightTenths);

std::optional<std::uint16_t> LatestWholePounds(const WeightLog& log) {
  const auto latest = log.Latest();
  if (!latest) return std::nullopt;
  // Adding half a pound before the division rounds half up: 1805 gives 1810 / 10 = 181, 1804 gives
  // 180.
  return static_cast<std::uint16_t>((latest->tenths + kTenthsPerPound / 2) / kTenthsPerPound);
}

// The unit of the result depends on units: 180.5 pounds give 181 (whole pounds) or 819 (tenths of
// a kilogram).
std::optional<std::uint16_t> LatestPlanWeight(UnitSystem units, const WeightLog& log) {
  if (units == UnitSystem::Us) return LatestWholePounds(log);
  const auto latest = log.Latest();
  if (!latest) return std::nullopt;
  return static_cast<std::uint16_t>(TenthsIn(units, latest->tenths));
}

WeightTrend WeightTrendOf(const WeightLog& log, const Period& period) {
  WeightTrend trend;
  const auto& entries = log.Entries();
  const auto first = std::lower_bound(entries.begin(), entries.end(), period.first, ByDate);
  // Searching from first onwards gives an empty range, not a reversed one, when the period ends
  // before it starts.
  const auto last =
      std::upper_bound(first, entries.end(), period.last,
                       [](Date date, const LoggedWeight& entry) { return date < entry.date; });
  const std::span<const LoggedWeight> shown(first, last);
  trend.points.reserve(shown.size());

  // The window of the moving average: the entries from start to the current one.
  std::size_t start = 0;
  std::int64_t windowSum = 0;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    // The sum is kept in whole tenths, so adding and subtracting leave no rounding error behind.
    // Entries seven or more days older drop out: with 1800, 1810 and 1820 on days 1, 5 and 8, day
    // 8 loses day 1 and averages 181.5 pounds. The loop stops at the current entry at the latest,
    // so the count below is at least 1; days without a weight don't count.
    windowSum += shown[i].tenths;
    while (shown[i].date - shown[start].date >= std::chrono::days(kMovingAverageDays))
      windowSum -= shown[start++].tenths;
    const double average =
        static_cast<double>(windowSum) / static_cast<double>(i - start + 1) / kTenthsPerPound;
    trend.points.push_back({shown[i].date, shown[i].tenths, average});
  }

  if (shown.size() >= 2) {
    // Days from the period's start and pounds, centred for a stable sum of squares.
    double meanX = 0;
    double meanY = 0;
    for (const LoggedWeight& entry : shown) {
      meanX += static_cast<double>((entry.date - period.first).count());
      meanY += static_cast<double>(entry.tenths) / kTenthsPerPound;
    }
    const auto n = static_cast<double>(shown.size());
    meanX /= n;
    meanY /= n;
    // The slope is pounds a day, then times seven: 180 pounds on day 0 and 179 on day 14 give sxy
    // = -7 and sxx = 98, so -0.5 a week.
    double sxy = 0;
    double sxx = 0;
    for (const LoggedWeight& entry : shown) {
      const double dx = static_cast<double>((entry.date - period.first).count()) - meanX;
      sxy += dx * (static_cast<double>(entry.tenths) / kTenthsPerPound - meanY);
      sxx += dx * dx;
    }
    // Dates are one a day, so two weights always lie on different days: sxx > 0.
    trend.ratePerWeek = sxy / sxx * kDaysPerWeek;
  }
  return trend;
}

}  // namespace kelvora
