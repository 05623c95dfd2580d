// Days across dates: the day files of a folder, which day each one is, and the review of a
// period: one row per day file, the totals, the average per day over the days with entries and
// over the calendar days, and the trend of the calories day by day.
//
// Reading the files is the slow part and may run on another thread (ReadReviewFile is safe to
// call from several threads at once when the food book is); building the review from what was
// read is quick, so that a window can build it again whenever a file changes:
//   std::vector<ReviewFile> files = ReadReviewFiles(foods, DayFilesInFolder(folder));
//   DayReview review = BuildReview(files, LastDays(30, Today()), fatWarningPercent, weights);
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/Catalogue.h"
#include "base/FileError.h"
#include "day/DayDate.h"
#include "day/WeightLog.h"
#include "food/FoodTable.h"
#include "food/Foods.h"
#include "food/NutrientValues.h"

namespace kelvora {

// Where a day file's date comes from.
enum class DateSource {
  FileName,  // the name holds it
  Modified,  // the name holds none: the day the file was last changed
  Unknown,   // neither: the file could not be looked at
};

// A day file as the review reads it.
struct ReviewFile {
  std::filesystem::path path;
  std::optional<Date> date;
  DateSource dateSource = DateSource::Unknown;
  FileError error = FileError::None;  // why the file could not be read
  std::size_t entries = 0;
  NutrientValues total;  // the day total, as the day window shows it
};

// The day file at path: its date (from its name, else its modification date in local time)
// and its entries and totals.
ReviewFile ReadReviewFile(const FoodBook& foods, const std::filesystem::path& path);
std::vector<ReviewFile> ReadReviewFiles(const FoodBook& foods,
                                        std::span<const std::filesystem::path> paths);

// The day files of folder: the regular files named "*.kv2" (the extension in any case) that are
// not hidden; a link counts as what it names. By name; as folder / name (just the name for an
// empty folder path, which is the current folder). error tells when the folder cannot be read.
std::vector<std::filesystem::path> DayFilesInFolder(const std::filesystem::path& folder,
                                                    FileError* error = nullptr);

// Why a row does not count in the totals and averages.
enum class RowProblem {
  None,
  Unreadable,  // the file could not be read
  SharedDate,  // another file has the same date: which one is the day is not known
};

struct ReviewRow {
  std::optional<Date> date;
  DateSource dateSource = DateSource::Unknown;
  std::filesystem::path path;
  std::size_t entries = 0;
  std::optional<std::int32_t> loggedWeight;  // tenths of a pound, from the weight log
  NutrientValues values;
  std::uint16_t fatPercent = 0;
  // A day with entries whose fat percentage reaches the fat warning level, as the day window
  // marks an entry.
  bool aboveFatLevel = false;
  RowProblem problem = RowProblem::None;
  FileError error = FileError::None;  // for Unreadable
  std::size_t filesOfDate = 1;        // for SharedDate

  bool Counted() const { return problem == RowProblem::None; }
};

// The average of a day: sums divided by days, each truncated toward zero (as the weight control
// plan averages its days).
struct ReviewAverage {
  std::size_t days = 0;  // what it divides by; 0 gives zeros
  std::size_t entries = 0;
  NutrientValues values;
  std::uint16_t fatPercent = 0;
};

// One calendar day of the period for the trend graph.
struct TrendDay {
  Date date;
  // The day's calories and fat percentage, when it has a counted file with entries.
  std::optional<std::int32_t> calories;
  std::optional<std::uint16_t> fatPercent;
  // The mean calories of the days with entries among this day and the six before it in the
  // period, truncated as the averages are.
  std::optional<std::int32_t> movingAverage;
  std::optional<std::int32_t> loggedWeight;
  bool notCounted = false;  // the day has a file that is not counted
};

struct DayReview {
  std::optional<Period> period;  // nothing: no date to review
  std::uint16_t fatWarningPercent = 0;
  // The files of the period's days, by date and then path; files without a date last.
  std::vector<ReviewRow> rows;
  // Of the counted rows: 64 bits, so that no number of days can wrap them.
  std::size_t entries = 0;
  std::array<std::int64_t, kNutrientCount> total{};
  // The share of calories from fat of the sums, and so of both averages.
  std::uint16_t fatPercent = 0;
  std::size_t calendarDays = 0;    // of the period
  std::size_t daysNotCounted = 0;  // dates whose files are not counted
  ReviewAverage perDayWithEntries;
  // Over the period's calendar days but those not counted: a day without a file is empty.
  ReviewAverage perCalendarDay;
  std::vector<TrendDay> trend;  // every day of the period
};

// The review of period (nothing: of no date at all) from the files read: those dated within it
// and those without a date. fatWarningPercent marks the rows as the day window marks entries.
DayReview BuildReview(std::span<const ReviewFile> files, const std::optional<Period>& period,
                      std::uint16_t fatWarningPercent, const WeightLog& weights);

// The period from the first to the last date the files have; nothing when none has one.
std::optional<Period> PeriodOfFiles(std::span<const ReviewFile> files);

// Why a row is not counted, for whom (the window and the printout: the user; kvtool's records:
// English); empty for a counted row.
std::string RowNote(const ReviewRow& row, TextFor whom);

}  // namespace kelvora
