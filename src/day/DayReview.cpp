/*
 * Turns day files into a review in two steps: reading, which touches the disk and gives one
 * ReviewFile a path, and building, which works from those results and the weight log. BuildReview
 * picks the rows of the period, sorts them, and marks the dates that several files share; only
 * then does it sum the counted rows, since the marking decides which rows count. Averages and the
 * trend follow from the same rows. A file that cannot be read stays as a row with its error, so it
 * is shown but adds nothing.
 */
#include "day/DayReview.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <system_error>

#include "base/AsciiText.h"
#include "base/Catalogue.h"
#include "base/StringTable.h"
#include "base/UnicodeText.h"
#include "day/DayArchive.h"
#include "day/Meal.h"

namespace kelvora {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kDayFileExtension = ".kv2";
constexpr int kMovingAverageDays = 7;

bool IsDayFileName(std::string_view name) {
  // A name that is only the extension is no day file, and the length check also keeps the
  // subtraction below from wrapping for shorter names.
  if (name.empty() || name.front() == '.' || name.size() <= kDayFileExtension.size()) return false;
  return SameIgnoringAsciiCase(name.substr(name.size() - kDayFileExtension.size()),
                               kDayFileExtension);
}

// Sums of a day's values in 64 bits, and their average.
using Sums = std::array<std::int64_t, kNutrientCount>;

void AddTo(Sums& sums, const NutrientValues& values) {
  for (Nutrient n : kNutrients) sums[static_cast<std::size_t>(NutrientIndex(n))] += values[n];
}

ReviewAverage AverageOf(const Sums& sums, std::size_t entries, std::size_t days) {
  ReviewAverage average;
  average.days = days;
  if (days == 0) return average;
  // Signed like the sums: dividing by the unsigned days would turn a negative sum into a huge
  // positive one.
  const auto divisor = static_cast<std::int64_t>(days);
  // Truncated as the values are: 11 entries over 4 days give 2.
  average.entries = entries / days;
  // The mean of 32-bit values fits 32 bits.
  for (Nutrient n : kNutrients)
    average.values[n] =
        static_cast<std::int32_t>(sums[static_cast<std::size_t>(NutrientIndex(n))] / divisor);
  return average;
}

// Rows of one date end up next to each other, which the grouping in BuildReview needs. The path
// settles ties, so the order does not depend on the order the files came in.
bool RowBefore(const ReviewRow& a, const ReviewRow& b) {
  if (a.date.has_value() != b.date.has_value()) return a.date.has_value();
  if (a.date && *a.date != *b.date) return *a.date < *b.date;
  return a.path < b.path;
}

}  // namespace

ReviewFile ReadReviewFile(const FoodBook& foods, const fs::path& path) {
  ReviewFile file;
  file.path = path;
  // Only the last part of the path is searched; a date in a folder's name does not count.
  if (const auto date = DateInFileName(path.filename().native())) {
    file.date = date;
    file.dateSource = DateSource::FileName;
  } else {
    // stat follows a link, so the time is that of the file it names. If it fails, the date stays
    // empty and the source Unknown.
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) {
      file.date = LocalDate(info.st_mtim.tv_sec);
      file.dateSource = DateSource::Modified;
    }
  }
  Meals meals;
  // The date is set before the read, so an unreadable file still has its place in the review and
  // marks its day as not counted.
  file.error = ReadDayFile(path, meals);
  if (file.error != FileError::None) return file;
  file.entries = CountEntries(meals);
  file.total = DayTotal(foods, meals);
  return file;
}

std::vector<ReviewFile> ReadReviewFiles(const FoodBook& foods, std::span<const fs::path> paths) {
  std::vector<ReviewFile> files;
  files.reserve(paths.size());
  for (const fs::path& path : paths) files.push_back(ReadReviewFile(foods, path));
  return files;
}

std::vector<fs::path> DayFilesInFolder(const fs::path& folder, FileError* error) {
  std::vector<fs::path> paths;
  if (error) *error = FileError::None;
  std::error_code failure;
  fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, failure);
  // A failure part way ends the loop but keeps the names found so far: the caller can get both
  // paths and an error.
  for (; !failure && it != fs::directory_iterator(); it.increment(failure)) {
    const fs::path name = it->path().filename();
    if (!IsDayFileName(name.native())) continue;
    // Apart from failure, so that one entry whose kind cannot be told, such as a link to nothing,
    // is skipped without ending the listing.
    std::error_code kindError;
    if (!it->is_regular_file(kindError)) continue;
    paths.push_back(folder.empty() ? name : folder / name);
  }
  if (failure && error) *error = FileErrorFromErrno(failure.value(), FileAction::Open);
  std::sort(paths.begin(), paths.end());
  return paths;
}

std::optional<Period> PeriodOfFiles(std::span<const ReviewFile> files) {
  std::optional<Period> period;
  for (const ReviewFile& file : files) {
    if (!file.date) continue;
    if (!period)
      period = Period{*file.date, *file.date};
    else
      period = Period{std::min(period->first, *file.date), std::max(period->last, *file.date)};
  }
  return period;
}

DayReview BuildReview(std::span<const ReviewFile> files, const std::optional<Period>& period,
                      std::uint16_t fatWarningPercent, const WeightLog& weights) {
  DayReview review;
  review.period = period;
  review.fatWarningPercent = fatWarningPercent;

  for (const ReviewFile& file : files) {
    // Files without a date pass whatever the period is; without a period, they are the only ones
    // that do.
    if (file.date && !(period && period->Contains(*file.date))) continue;
    ReviewRow row;
    row.date = file.date;
    row.dateSource = file.dateSource;
    row.path = file.path;
    row.error = file.error;
    if (file.error != FileError::None) {
      row.problem = RowProblem::Unreadable;
    } else {
      row.entries = file.entries;
      row.values = file.total;
      row.fatPercent = file.total.FatPercent();
      // A day without entries is not marked, even at a warning level of 0, which its 0 percent
      // would reach.
      row.aboveFatLevel = file.entries > 0 && row.fatPercent >= fatWarningPercent;
    }
    if (file.date) row.loggedWeight = weights.WeightOn(*file.date);
    review.rows.push_back(std::move(row));
  }
  std::sort(review.rows.begin(), review.rows.end(), RowBefore);

  // Files of one date: which one is the day cannot be told, so none of them counts.
  for (std::size_t i = 0; i < review.rows.size();) {
    // A group is the run of rows with one date. Each row without a date is a group of its own, as
    // two missing dates do not make a shared day.
    std::size_t end = i + 1;
    if (review.rows[i].date)
      while (end < review.rows.size() && review.rows[end].date == review.rows[i].date) ++end;
    const std::size_t count = end - i;
    bool anyNotCounted = false;
    for (std::size_t j = i; j < end; ++j) {
      ReviewRow& row = review.rows[j];
      if (count > 1) {
        row.filesOfDate = count;
        // An unreadable file keeps that problem, but it still makes a readable file of the same
        // date SharedDate.
        if (row.problem == RowProblem::None) row.problem = RowProblem::SharedDate;
      }
      anyNotCounted = anyNotCounted || !row.Counted();
    }
    // Counts dates, not files: three files of one date add 1.
    if (anyNotCounted && review.rows[i].date) ++review.daysNotCounted;
    i = end;
  }

  Sums sums{};
  std::size_t daysWithEntries = 0;
  for (const ReviewRow& row : review.rows) {
    if (!row.Counted()) continue;
    review.entries += row.entries;
    AddTo(sums, row.values);
    if (row.entries > 0) ++daysWithEntries;
  }
  review.total = sums;
  review.calendarDays = period ? static_cast<std::size_t>(period->Days()) : 0;
  // Both averages divide the same sums. With 6000 calories in a period of 10 days, 3 with entries
  // and 1 not counted, this one gives 6000 / 3 = 2000 and the next 6000 / 9 = 666. The subtraction
  // there cannot go below zero, as each date not counted is a different day of the period.
  review.perDayWithEntries = AverageOf(sums, review.entries, daysWithEntries);
  review.perCalendarDay =
      AverageOf(sums, review.entries, review.calendarDays - review.daysNotCounted);
  // The share of the sums is that of an average day too; one of the truncated averages is not
  // (a 1.75 g fat average read as 1 g).
  const auto sum = [&](Nutrient n) { return sums[static_cast<std::size_t>(NutrientIndex(n))]; };
  review.fatPercent =
      NutrientValues::FatPercentOfSums(sum(Nutrient::Fat), sum(Nutrient::Protein),
                                       sum(Nutrient::Carbohydrate), sum(Nutrient::Calories));
  for (ReviewAverage* average : {&review.perDayWithEntries, &review.perCalendarDay})
    if (average->days > 0) average->fatPercent = review.fatPercent;

  if (!period) return review;
  // The trend, day by day; rows are by date, so one pass walks both.
  review.trend.resize(review.calendarDays);
  for (std::size_t d = 0; d < review.trend.size(); ++d)
    review.trend[d].date = period->first + std::chrono::days(static_cast<int>(d));
  for (const ReviewRow& row : review.rows) {
    if (!row.date) continue;
    // The offset is within the trend because dated rows outside the period were left out above:
    // with a period from the 3rd, a row of the 5th goes to slot 2.
    TrendDay& day = review.trend[static_cast<std::size_t>((*row.date - period->first).count())];
    if (!row.Counted()) {
      day.notCounted = true;
    } else if (row.entries > 0) {
      // A counted row is the only one of its date, so nothing is overwritten. A day with a file
      // but no entries leaves calories empty, and so stays out of the moving average.
      day.calories = row.values.calories;
      day.fatPercent = row.fatPercent;
    }
  }
  std::int64_t windowSum = 0;
  std::int64_t windowDays = 0;
  for (std::size_t d = 0; d < review.trend.size(); ++d) {
    TrendDay& day = review.trend[d];
    if (day.calories) {
      windowSum += *day.calories;
      ++windowDays;
    }
    // From the eighth day on, the day that leaves the window is taken off: at d = 7 day 0 goes,
    // leaving days 1 to 7.
    if (d >= static_cast<std::size_t>(kMovingAverageDays)) {
      const TrendDay& gone = review.trend[d - kMovingAverageDays];
      if (gone.calories) {
        windowSum -= *gone.calories;
        --windowDays;
      }
    }
    // Divided by the days that have calories, not by seven: 2000 and 1801 in the window give 3801
    // / 2 = 1900. A day without entries still gets an average from the days before it.
    if (windowDays > 0) day.movingAverage = static_cast<std::int32_t>(windowSum / windowDays);
    day.loggedWeight = weights.WeightOn(day.date);
  }
  return review;
}

std::string RowNote(const ReviewRow& row, TextFor whom) {
  switch (row.problem) {
    case RowProblem::None:
      return {};
    case RowProblem::Unreadable:
      return FileErrorMessage(row.error, FileAction::Open, TextAsUtf8(row.path.native()), whom);
    // BuildReview gives this problem only to rows with a date, so the date can be read here.
    case RowProblem::SharedDate:
      // TRANSLATORS: %1 is a number of day files (2 or more), %2 the date they share.
      return FormatText(TrFor(whom, N_("not counted: one of %1 files of %2")),
                        {std::to_string(row.filesOfDate), DateText(*row.date)});
  }
  return {};
}

}  // namespace kelvora
