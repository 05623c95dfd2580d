// The weight log: dated body weights, at most one a day, kept in a plain text file of one
// "YYYY-MM-DD weight" a line, and their trend.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/BodyUnits.h"
#include "base/FileError.h"
#include "base/LineFileRead.h"
#include "day/DayDate.h"

namespace kelvora {

// Weights are pounds with at most one decimal, kept as tenths of a pound.
inline constexpr std::int32_t kLeastWeightTenths = 10;   // 1 pound
inline constexpr std::int32_t kMostWeightTenths = 9999;  // 999.9 pounds
// The most a weight log file may hold: more than a thousand years of days.
inline constexpr std::size_t kWeightLogLimit = 4 * 1024 * 1024;
// A line longer than this is no weight line (and is not looked at further).
inline constexpr std::size_t kWeightLineLimit = 100;
// The problems of a file kept for the user to see; more are counted only.
inline constexpr std::size_t kWeightProblemsKept = 20;

// "180", "180.5": pounds, at most one decimal, kLeastWeightTenths to kMostWeightTenths.
std::optional<std::int32_t> ParseWeight(std::string_view text);
// "180", "180.5".
std::string WeightText(std::int32_t tenths);

// In the user's units; the file keeps pounds whatever they are. Metric takes kilograms with at
// most one decimal, kLeastKilogramTenths to kMostKilogramTenths (the pounds' limits), gives
// the tenths of a pound nearest to them and shows a logged weight in the tenths of a
// kilogram nearest to it ("81.9"), which gives back the same tenths of a pound.
inline constexpr std::int32_t kLeastKilogramTenths = 5;    // 0.5 kg
inline constexpr std::int32_t kMostKilogramTenths = 4535;  // 453.5 kg
std::optional<std::int32_t> ParseWeight(UnitSystem units, std::string_view text);
std::string WeightText(UnitSystem units, std::int32_t poundTenths);
// A logged weight in tenths of units (of a kilogram: the nearest), and tenths of units as the
// tenths of a pound the log keeps (the nearest), which TenthsIn gives back.
std::int32_t TenthsIn(UnitSystem units, std::int32_t poundTenths);
std::int32_t PoundTenthsOf(UnitSystem units, std::int32_t tenths);
// Pounds (an average, a rate of change) in units.
double WeightIn(UnitSystem units, double pounds);

struct LoggedWeight {
  Date date;
  std::int32_t tenths = 0;
  friend bool operator==(const LoggedWeight&, const LoggedWeight&) = default;
};

class WeightLog {
 public:
  // By date, one a date.
  const std::vector<LoggedWeight>& Entries() const { return entries_; }
  bool empty() const { return entries_.empty(); }
  std::optional<std::int32_t> WeightOn(Date date) const;
  // The weight of the latest date.
  std::optional<LoggedWeight> Latest() const;
  // Logs the weight of a date that has none; false (and nothing changed) when it has one.
  bool Add(Date date, std::int32_t tenths);
  // False when the date has no weight.
  bool Remove(Date date);
  // The file's text: one "YYYY-MM-DD weight" line a date, by date.
  std::string Text() const;

 private:
  std::vector<LoggedWeight> entries_;
};

// A line of the file that is not a weight line, and why.
using WeightLogProblem = LineProblem;

// The problems are the first kWeightProblemsKept; tooLarge is larger than kWeightLogLimit.
struct WeightLogRead : LineFileRead {
  WeightLog log;  // the weight lines
};

// Reads the text of a log: blank lines are passed over, a line may end in CR LF, the date and
// the weight stand apart by blanks. Any other line is a problem, and so is a second weight
// for a date (the first one counts).
WeightLogRead ParseWeightLog(std::string_view text);
// Reads the log file; a file that does not exist is an empty log.
WeightLogRead ReadWeightLog(const std::filesystem::path& path);
// Makes the folder of the log file for the user alone where it is missing (and its parents).
FileError MakeWeightLogFolder(const std::filesystem::path& path);
// Writes the log atomically, making its folder where it is missing; a new file only the user
// may read.
FileError SaveWeightLog(const std::filesystem::path& path, const WeightLog& log);
// $XDG_DATA_HOME (an absolute path, else ~/.local/share) / kelvora / weights.txt
std::filesystem::path DefaultWeightLogPath();

// The latest weight in whole pounds, rounded half up.
std::optional<std::uint16_t> LatestWholePounds(const WeightLog& log);
// The latest weight as the weight control plan takes it in units: whole pounds, or metric the
// nearest tenths of a kilogram.
std::optional<std::uint16_t> LatestPlanWeight(UnitSystem units, const WeightLog& log);

// The weights of a period with their 7-day moving average, and the rate of change a week
// from the least-squares line through them.
struct WeightTrendPoint {
  Date date;
  std::int32_t tenths = 0;
  // The mean of the weights logged on that day and the six before it within the period, in
  // pounds.
  double average = 0;
};
struct WeightTrend {
  std::vector<WeightTrendPoint> points;  // by date
  // Pounds a week (negative: losing); nothing with fewer than two weights.
  std::optional<double> ratePerWeek;
};
WeightTrend WeightTrendOf(const WeightLog& log, const Period& period);

}  // namespace kelvora
