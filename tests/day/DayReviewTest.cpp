// The review of days: which day a file is, the day files of a folder, and the rows, totals,
// averages and trend of a period.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "base/Catalogue.h"
#include "day/DayArchive.h"
#include "day/DayReview.h"
#include "food/Foods.h"

namespace kelvora {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono;

// Builds the date without checking it, so the arguments must name a real day.
Date D(int y, unsigned m, unsigned d) { return Date(year(y) / month(m) / day(d)); }

// Gives each test an empty folder of its own and the time zone UTC, so that a modification time
// stands for the same local date on any machine.
class DayFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "dayreview-XXXXXX").string();
    // mkdtemp writes the final name over the X's in place, so the pattern must be a writable
    // string and is read only after the call.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    const char* zone = std::getenv("TZ");
    // Keeps a copy, with no value for an unset TZ, so that TearDown can tell unset from empty.
    savedZone_ = zone ? std::optional<std::string>(zone) : std::nullopt;
    ::setenv("TZ", "UTC0", 1);
    ::tzset();
  }
  void TearDown() override {
    if (savedZone_)
      ::setenv("TZ", savedZone_->c_str(), 1);
    else
      ::unsetenv("TZ");
    ::tzset();
    fs::remove_all(root_);
  }

  // Saves through the real day file writer, so reading it back in a test covers both directions. A
  // failed save is reported but the path is still returned.
  fs::path Write(const std::string& name, const Meals& meals) {
    const fs::path path = root_ / name;
    EXPECT_EQ(SaveDayFile(path, meals), FileError::None);
    return path;
  }
  fs::path WriteBytes(const std::string& name, const std::string& bytes) {
    const fs::path path = root_ / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  // Sets the access and modification times together. A fatal assertion returns from its function
  // without a value, which is why this one is void.
  static void SetModified(const fs::path& path, std::time_t moment) {
    const timespec times[2] = {{moment, 0}, {moment, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  }

  fs::path root_;
  std::optional<std::string> savedZone_;
};

// BREAKFAST: light beer (355 g, 95 kcal, 1, 5, 0) and 2.5 pats of butter (12, 87, 0, 0, 10).
Meals ExampleDay() {
  Meals meals;
  meals[0].Append({34, 1.0f});
  meals[0].Append({161, 2.5f});
  return meals;
}

TEST_F(DayFilesTest, ReadsTheDateFromTheNameElseTheModificationDate) {
  constexpr std::time_t kJanuaryFifthNoon = 1799150400;  // 2027-01-05 12:00 UTC
  // The name says 9 January and the modification time 5 January, so the expected date shows which
  // of the two wins.
  const fs::path named = Write("2027-01-09 dinner.kv2", ExampleDay());
  SetModified(named, kJanuaryFifthNoon);
  const fs::path plain = Write("monday.kv2", ExampleDay());
  SetModified(plain, kJanuaryFifthNoon);
  const fs::path bad = WriteBytes("bad.kv2", "\x02\x00\xFF\xFF");
  SetModified(bad, kJanuaryFifthNoon);

  struct Case {
    fs::path path;
    std::optional<Date> date;
    DateSource source;
    FileError error;
    std::size_t entries;
    NutrientValues total;
  };
  // Beer and butter added up: 355 + 12 g, 95 + 87 kcal, 1, 5 and 0 + 10. The butter's 2.5 × 35 =
  // 87.5 kcal was truncated to 87 before the sum.
  const NutrientValues example{367, 182, 1, 5, 10};
  // Date and content are found independently. A file that can't be read keeps its date with no
  // entries and a zero total, and a missing file still has the date in its name; without one
  // there, no modification time is left to ask and the source is Unknown.
  const Case cases[] = {
      {named, D(2027, 1, 9), DateSource::FileName, FileError::None, 2, example},
      {plain, D(2027, 1, 5), DateSource::Modified, FileError::None, 2, example},
      {bad, D(2027, 1, 5), DateSource::Modified, FileError::EndOfFile, 0, {}},
      {root_ / "gone.kv2", std::nullopt, DateSource::Unknown, FileError::NotFound, 0, {}},
      {root_ / "20270110 gone.kv2",
       D(2027, 1, 10),
       DateSource::FileName,
       FileError::NotFound,
       0,
       {}},
  };
  for (const Case& c : cases) {
    const ReviewFile file = ReadReviewFile(BuiltInFoods(), c.path);
    EXPECT_EQ(file.path, c.path);
    EXPECT_EQ(file.date, c.date) << c.path;
    EXPECT_EQ(file.dateSource, c.source) << c.path;
    EXPECT_EQ(file.error, c.error) << c.path;
    EXPECT_EQ(file.entries, c.entries) << c.path;
    EXPECT_EQ(file.total, c.total) << c.path;
  }
}

TEST_F(DayFilesTest, FolderListsItsDayFilesOnly) {
  Write("a.kv2", ExampleDay());
  Write("B.KV2", {});
  Write(".hidden.kv2", {});
  WriteBytes("notes.txt", "");
  WriteBytes(".kv2", "");
  fs::create_directory(root_ / "sub.kv2");
  // A pipe with a day file's name must be left out by its type: opening one to read can block
  // until something writes to it.
  ASSERT_EQ(::mkfifo((root_ / "pipe.kv2").c_str(), 0600), 0);
  // Link targets are relative to the folder of the link. The link to a real day file is listed
  // under its own name, the one that leads nowhere is not.
  fs::create_symlink("a.kv2", root_ / "link.kv2");
  fs::create_symlink("nothing.kv2", root_ / "dangling.kv2");

  // Starts at a value the call should not leave, so that None below proves the error was written
  // on success too.
  FileError error = FileError::Other;
  // The order is by character code, so the capital B comes before a. The extension matches in
  // either case.
  EXPECT_EQ(DayFilesInFolder(root_, &error),
            (std::vector<fs::path>{root_ / "B.KV2", root_ / "a.kv2", root_ / "link.kv2"}));
  EXPECT_EQ(error, FileError::None);
  EXPECT_TRUE(DayFilesInFolder(root_ / "missing", &error).empty());
  EXPECT_EQ(error, FileError::NotFound);
}

// Makes a review file in memory, with no disk behind it. The date source follows from whether
// there is a date, so the two can't disagree.
ReviewFile File(std::optional<Date> date, const char* name, std::size_t entries,
                NutrientValues total, FileError error = FileError::None) {
  ReviewFile file;
  file.path = name;
  file.date = date;
  file.dateSource = date ? DateSource::FileName : DateSource::Unknown;
  file.error = error;
  file.entries = entries;
  file.total = total;
  return file;
}

// Out of order on purpose: c comes before a and y before x, so the tests see the review sort them.
// The two files outside 1 to 10 January have 9999 calories, which would show in any sum they
// leaked into. The file without a date must stay last, as PeriodsWithoutDays takes it with back().
std::vector<ReviewFile> TenDaysOfFiles() {
  return {
      File(D(2027, 1, 7), "c.kv2", 3, {400, 1501, 60, 200, 30}),
      File(D(2027, 1, 1), "a.kv2", 2, {500, 2000, 50, 250, 80}),
      File(D(2027, 1, 2), "b.kv2", 1, {300, 1000, 40, 150, 20}),
      File(D(2027, 1, 3), "empty.kv2", 0, {}),
      File(D(2027, 1, 4), "y.kv2", 1, {100, 100, 1, 1, 1}),
      File(D(2027, 1, 4), "x.kv2", 1, {100, 100, 1, 1, 1}),
      File(D(2027, 1, 5), "bad.kv2", 0, {}, FileError::EndOfFile),
      File(D(2026, 12, 31), "before.kv2", 1, {1, 9999, 1, 1, 1}),
      File(D(2027, 1, 11), "after.kv2", 1, {1, 9999, 1, 1, 1}),
      File(std::nullopt, "gone.kv2", 0, {}, FileError::NotFound),
  };
}

// 8 January has a weight but no file, so it can appear in the trend and in no row.
WeightLog Weights() {
  WeightLog log;
  log.Add(D(2027, 1, 1), 1800);
  log.Add(D(2027, 1, 7), 1785);
  log.Add(D(2027, 1, 8), 1780);
  return log;
}

TEST(DayReview, RowsOfThePeriodWithTheirProblems) {
  const std::vector<ReviewFile> files = TenDaysOfFiles();
  const DayReview review = BuildReview(files, Period{D(2027, 1, 1), D(2027, 1, 10)}, 30, Weights());
  struct Expected {
    const char* path;
    RowProblem problem;
    bool marked;
    std::optional<std::int32_t> weight;
  };
  // Rows run by date, then by path within a date (x before y), and the file without a date comes
  // last. Two files of one date are both shown as problems instead of one being picked.
  const Expected expected[] = {
      {"a.kv2", RowProblem::None, true, 1800},  // 36% of its calories from fat
      {"b.kv2", RowProblem::None, false, std::nullopt},
      {"empty.kv2", RowProblem::None, false, std::nullopt},
      {"x.kv2", RowProblem::SharedDate, false, std::nullopt},
      {"y.kv2", RowProblem::SharedDate, false, std::nullopt},
      {"bad.kv2", RowProblem::Unreadable, false, std::nullopt},
      {"c.kv2", RowProblem::None, false, 1785},
      {"gone.kv2", RowProblem::Unreadable, false, std::nullopt},
  };
  // Stops the test on a wrong count, since the loop below indexes expected by the row number.
  ASSERT_EQ(review.rows.size(), std::size(expected));
  for (std::size_t i = 0; i < review.rows.size(); ++i) {
    const ReviewRow& row = review.rows[i];
    EXPECT_EQ(row.path, expected[i].path) << i;
    EXPECT_EQ(row.problem, expected[i].problem) << row.path;
    EXPECT_EQ(row.aboveFatLevel, expected[i].marked) << row.path;
    EXPECT_EQ(row.loggedWeight, expected[i].weight) << row.path;
  }
  // 80 g of fat at 9 calories a gram are 720 of 2000 calories, 36%.
  EXPECT_EQ(review.rows[0].fatPercent, 36);
  // The notes: for the user in the language of the catalogue, kvtool's records in English.
  for (const TextFor whom : {TextFor::User, TextFor::Record}) {
    // The three kinds of note: nothing for a counted row, the date and number of files for a
    // shared date, and the text of the file error for an unreadable one.
    EXPECT_EQ(RowNote(review.rows[0], whom), "");
    EXPECT_EQ(RowNote(review.rows[3], whom), "not counted: one of 2 files of 2027-01-04");
    EXPECT_EQ(RowNote(review.rows[5], whom), "Unexpected file format.");
  }
  // The catalogue is shared by the whole program, so it is taken away again below; otherwise later
  // tests would read German notes. Records stay in English while it is in use.
  UseCatalogues(KV_LOCALE_DIR, {"de"});
  EXPECT_EQ(RowNote(review.rows[3], TextFor::User),
            "nicht gezählt: eine von 2 Dateien vom 2027-01-04");
  EXPECT_EQ(RowNote(review.rows[5], TextFor::User), "Unerwartetes Dateiformat.");
  EXPECT_EQ(RowNote(review.rows[3], TextFor::Record), "not counted: one of 2 files of 2027-01-04");
  EXPECT_EQ(RowNote(review.rows[5], TextFor::Record), "Unexpected file format.");
  UseCatalogues({}, {});

  // The day window's rule: a day at the level is marked, an empty day never.
  const DayReview at18 = BuildReview(files, Period{D(2027, 1, 1), D(2027, 1, 10)}, 18, {});
  // 20 g of fat are 180 of 1000 calories, exactly 18%, and reaching the level is enough.
  EXPECT_TRUE(at18.rows[1].aboveFatLevel);
  // The comparison must not round up: 270 of 1501 calories fall just short of 18%.
  EXPECT_FALSE(at18.rows[6].aboveFatLevel);  // 17.98%
  const DayReview at0 = BuildReview(files, Period{D(2027, 1, 1), D(2027, 1, 10)}, 0, {});
  // With a level of 0 the empty day's share of 0 would reach it, so having no calories has to be
  // ruled out separately.
  EXPECT_FALSE(at0.rows[2].aboveFatLevel);
}

TEST(DayReview, TotalsAndBothAverages) {
  const std::vector<ReviewFile> files = TenDaysOfFiles();
  const DayReview review = BuildReview(files, Period{D(2027, 1, 1), D(2027, 1, 10)}, 30, {});
  EXPECT_EQ(review.entries, 6u);
  // The sums of a, b and c: 2000 + 1000 + 1501 = 4501 calories. The files with a shared date, the
  // unreadable one and those outside the period add nothing.
  EXPECT_EQ(review.total, (std::array<std::int64_t, 5>{1200, 4501, 150, 600, 130}));
  EXPECT_EQ(review.calendarDays, 10u);
  EXPECT_EQ(review.daysNotCounted, 2u);  // the day of two files and the unreadable one

  EXPECT_EQ(review.perDayWithEntries.days, 3u);
  EXPECT_EQ(review.perDayWithEntries.entries, 2u);
  // Averages are truncated: 4501 / 3 gives 1500 and 130 / 3 gives 43.
  EXPECT_EQ(review.perDayWithEntries.values, (NutrientValues{400, 1500, 50, 200, 43}));
  EXPECT_EQ(review.perDayWithEntries.fatPercent, 25);
  EXPECT_EQ(review.fatPercent, 25);
  // The empty day and the days without a file count; the days not counted do not.
  EXPECT_EQ(review.perCalendarDay.days, 8u);
  // Ten days less the two not counted leave 8, so 6 entries make 0 a day and 4501 calories make
  // 562. Days whose content is unknown stay out of the divisor, as counting them would treat them
  // as days of eating nothing.
  EXPECT_EQ(review.perCalendarDay.entries, 0u);
  EXPECT_EQ(review.perCalendarDay.values, (NutrientValues{150, 562, 18, 75, 16}));
}

// The share from fat of the period is that of its sums, also beside averages that lose most
// of a gram of fat to truncation (1.75 g read as 1 g would make 2% of 4.5%).
TEST(DayReview, ShareFromFatOfTheSumsInEveryRow) {
  const std::vector<ReviewFile> files = {
      File(D(2027, 1, 1), "a.kv2", 2, {542, 469, 9, 101, 2}),
      File(D(2027, 1, 2), "b.kv2", 2, {84, 287, 8, 70, 1}),
      File(D(2027, 1, 3), "c.kv2", 2, {235, 220, 4, 47, 2}),
      File(D(2027, 1, 4), "d.kv2", 2, {457, 427, 10, 101, 2}),
  };
  const DayReview review = BuildReview(files, Period{D(2027, 1, 1), D(2027, 1, 7)}, 30, {});
  // Confirms that the case really loses precision: 7 g over four days is 1.75, stored as 1.
  EXPECT_EQ(review.perDayWithEntries.values.fat, 1);
  EXPECT_EQ(review.fatPercent, 4);  // 63 of 1403 calories
  EXPECT_EQ(review.perDayWithEntries.fatPercent, 4);
  EXPECT_EQ(review.perCalendarDay.fatPercent, 4);
  // Sums beyond 32 bits do not wrap.
  const std::vector<ReviewFile> large = {
      File(D(2027, 1, 1), "a.kv2", 1, {1, 2'000'000'000, 1, 1, 2'000'000'000}),
      File(D(2027, 1, 2), "b.kv2", 1, {1, 2'000'000'000, 1, 1, 2'000'000'000}),
  };
  // By the formula, 4 billion grams of fat against 4 billion calories would be 900%; the share is
  // held at 99.
  EXPECT_EQ(BuildReview(large, Period{D(2027, 1, 1), D(2027, 1, 2)}, 30, {}).fatPercent, 99);
  // No files means no calories to divide by, and the share is then 0.
  EXPECT_EQ(BuildReview({}, Period{D(2027, 1, 1), D(2027, 1, 2)}, 30, {}).fatPercent, 0);
}

TEST(DayReview, TrendDayByDay) {
  const DayReview review =
      BuildReview(TenDaysOfFiles(), Period{D(2027, 1, 1), D(2027, 1, 10)}, 30, Weights());
  ASSERT_EQ(review.trend.size(), 10u);
  using O = std::optional<std::int32_t>;
  // Days have no calories when their file is empty, shared, unreadable or absent; a gap is not a
  // zero.
  const O calories[] = {2000, 1000, {}, {}, {}, {}, 1501, {}, {}, {}};
  // Over the days with entries of the seven days up to each day.
  const O moving[] = {2000, 1500, 1500, 1500, 1500, 1500, 1500, 1250, 1501, 1501};
  // Marks 4 and 5 January, the shared date and the unreadable file, so they can be told from days
  // that simply have no entries.
  const bool notCounted[] = {false, false, false, true, true, false, false, false, false, false};
  for (std::size_t d = 0; d < 10; ++d) {
    const TrendDay& day = review.trend[d];
    EXPECT_EQ(day.date, D(2027, 1, 1) + days(d));
    EXPECT_EQ(day.calories, calories[d]) << d;
    // On 8 January the seven days start at the 2nd, so the 2000 drops out: (1000 + 1501) / 2 =
    // 1250. The window doesn't reach back before the period, or the 9999 calories of 31 December
    // would raise the first value.
    EXPECT_EQ(day.movingAverage, moving[d]) << d;
    EXPECT_EQ(day.notCounted, notCounted[d]) << d;
  }
  EXPECT_EQ(review.trend[0].fatPercent, 36);
  // The weight comes from the log by date and needs no day file.
  EXPECT_EQ(review.trend[7].loggedWeight, 1780);
}

TEST(DayReview, PeriodsWithoutDays) {
  const std::vector<ReviewFile> files = TenDaysOfFiles();
  // No dated file falls in February, yet its 28 days all count as calendar days and get a trend
  // entry, without a moving average as there is nothing to average.
  const DayReview empty = BuildReview(files, Period{D(2027, 2, 1), D(2027, 2, 28)}, 30, {});
  ASSERT_EQ(empty.rows.size(), 1u);  // the file without a date stays in sight
  EXPECT_EQ(empty.rows[0].path, "gone.kv2");
  EXPECT_EQ(empty.perDayWithEntries.days, 0u);
  EXPECT_EQ(empty.perDayWithEntries.values, NutrientValues{});
  EXPECT_EQ(empty.perCalendarDay.days, 28u);
  EXPECT_EQ(empty.trend.size(), 28u);
  EXPECT_FALSE(empty.trend[27].movingAverage);

  // Without a period no dated file can belong to it, so only the undated one gets a row.
  const DayReview none = BuildReview(files, std::nullopt, 30, {});
  EXPECT_EQ(none.rows.size(), 1u);
  EXPECT_EQ(none.calendarDays, 0u);
  EXPECT_TRUE(none.trend.empty());

  // From the earliest to the latest dated file, whatever their order; undated files have no say,
  // and if there are no others there is no period.
  EXPECT_EQ(PeriodOfFiles(files), (Period{D(2026, 12, 31), D(2027, 1, 11)}));
  EXPECT_EQ(PeriodOfFiles(std::vector<ReviewFile>{files.back()}), std::nullopt);
}

TEST(DayReview, SumsOfManyDaysDoNotWrap) {
  std::vector<ReviewFile> files;
  for (unsigned d = 1; d <= 3; ++d)
    files.push_back(File(D(2027, 1, d), "big.kv2", 1, {2000000000, 2000000000, 0, 0, 0}));
  const DayReview review = BuildReview(files, Period{D(2027, 1, 1), D(2027, 1, 3)}, 30, {});
  // Three times 2 billion passes the 32-bit range, so the total needs 64 bits; the average is back
  // within it.
  EXPECT_EQ(review.total[1], 6000000000);
  EXPECT_EQ(review.perDayWithEntries.values.calories, 2000000000);
}

}  // namespace
}  // namespace kelvora
