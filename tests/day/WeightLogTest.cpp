// The weight log: its lines read from hostile text, the file written and read back, and the
// trend of the weights.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "day/WeightLog.h"

namespace kelvora {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono;

// Follows weights, held as whole tenths of a pound, from typed text through an in-memory log to a
// file and on to averages and a weekly rate. Tables of texts pin the accepted forms and unit
// conversions, and one mixed text pins which lines become entries and which become numbered
// problems. Tests that touch the disk share a fixture that gives each a fresh directory and
// removes it afterwards. D builds the dates throughout, taking year, month and day in the order
// the log writes them.
Date D(int y, unsigned m, unsigned d) { return Date(year(y) / month(m) / day(d)); }

// Accepted weights run from 10 to 9999 tenths, with at most one decimal, which needs a digit on
// both sides of its point. The text of 23 digits must be refused without overflowing the 32-bit
// result.
TEST(WeightLog, WeightTexts) {
  const struct {
    const char* text;
    std::optional<std::int32_t> tenths;
  } cases[] = {
      {"180", 1800},           {"180.5", 1805},
      {"0180.0", 1800},        {"1", 10},
      {"999.9", 9999},         {"0.9", std::nullopt},
      {"1000", std::nullopt},  {"180.55", std::nullopt},
      {"180.", std::nullopt},  {".5", std::nullopt},
      {"180,5", std::nullopt}, {"-180", std::nullopt},
      {"+180", std::nullopt},  {"1e2", std::nullopt},
      {"", std::nullopt},      {"99999999999999999999999", std::nullopt},
      {"180 ", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseWeight(c.text), c.tenths) << c.text;
  EXPECT_EQ(WeightText(1800), "180");
  EXPECT_EQ(WeightText(1805), "180.5");
  EXPECT_EQ(WeightText(10), "1");
}

// The file keeps pounds; metric units take and show kilograms, a weight typed showing back as
// typed.
TEST(WeightLog, WeightsInMetricUnits) {
  // The limits apply to the converted pounds: 0.4 kg is about 0.88 lb, under the least weight of 1
  // lb, and 453.6 kg is about 1000.02 lb, over 999.9.
  const struct {
    const char* text;
    std::optional<std::int32_t> poundTenths;
  } cases[] = {
      {"81.9", 1806},          {"82", 1808},          {"0.5", 11},
      {"453.5", 9998},         {"0.4", std::nullopt}, {"453.6", std::nullopt},
      {"81.95", std::nullopt}, {"", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseWeight(UnitSystem::Metric, c.text), c.poundTenths) << c.text;
    if (c.poundTenths) {
      // The expected text goes through TenthsValue and WeightText, so it has the same form as the
      // result however the table writes the number.
      EXPECT_EQ(WeightText(UnitSystem::Metric, *c.poundTenths),
                WeightText(*TenthsValue(c.text, 9999)));
    }
  }
  EXPECT_EQ(ParseWeight(UnitSystem::Us, "180.5"), 1805);
  EXPECT_EQ(WeightText(UnitSystem::Us, 1805), "180.5");
  // Several stored values can show the same kilograms: 180.5 lb is 81.87 kg and 180.6 lb is 81.92
  // kg, and both show as 81.9.
  EXPECT_EQ(WeightText(UnitSystem::Metric, 1805), "81.9");
  EXPECT_EQ(WeightText(UnitSystem::Metric, 1808), "82");
  // WeightIn takes pounds, not tenths, and keeps the sign of a negative value.
  EXPECT_DOUBLE_EQ(WeightIn(UnitSystem::Metric, -2), -2 * kKilogramsPerPound);
  EXPECT_DOUBLE_EQ(WeightIn(UnitSystem::Us, -2), -2);
  // Every weight in kilograms comes back from the tenths of a pound it is kept as (a tenth of a
  // pound is less than half a tenth of a kilogram); pounds are kept as they are.
  for (std::int32_t t = kLeastKilogramTenths; t <= kMostKilogramTenths; ++t)
    ASSERT_EQ(TenthsIn(UnitSystem::Metric, PoundTenthsOf(UnitSystem::Metric, t)), t) << t;
  EXPECT_EQ(PoundTenthsOf(UnitSystem::Us, 1805), 1805);
  EXPECT_EQ(TenthsIn(UnitSystem::Us, 1805), 1805);

  WeightLog log;
  EXPECT_EQ(LatestPlanWeight(UnitSystem::Metric, log), std::nullopt);
  log.Add(D(2027, 1, 5), 1805);
  log.Add(D(2027, 1, 4), 1900);
  // The two systems answer in different steps: whole pounds, 180.5 rounding up to 181, but tenths
  // of a kilogram, 819 for 81.9. The entry of January 4 is added last, yet the latest date
  // decides.
  EXPECT_EQ(LatestPlanWeight(UnitSystem::Us, log), 181);
  EXPECT_EQ(LatestPlanWeight(UnitSystem::Metric, log), 819);
}

TEST(WeightLog, ReadsWeightLinesAndNamesEveryOtherLine) {
  const std::string text = std::string(
                               "2027-01-05 180\n"
                               "2027-01-03\t181.5\r\n"
                               "\n"
                               "   \t \r\n"
                               "  2027-01-04   181  \n"
                               "2027-01-06\n"
                               "2027-01-07 0.5\n"
                               "2027-01-08 180.55\n"
                               "2027-01-09 180 lbs\n"
                               "2027-13-01 180\n"
                               "27-01-10 180\n"
                               "2027-01-11180\n"
                               "2027-01-12 18") +
                           '\0' + "0\n" + "2027-01-05 175\n" +
                           std::string(kWeightLineLimit + 1, '1') + "\n" +
                           "# a comment\n"
                           "2027-01-13 179.9";  // no line end
  const WeightLogRead read = ParseWeightLog(text);
  EXPECT_EQ(read.error, FileError::None);
  const std::vector<LoggedWeight> expected = {
      {D(2027, 1, 3), 1815}, {D(2027, 1, 4), 1810}, {D(2027, 1, 5), 1800}, {D(2027, 1, 13), 1799}};
  EXPECT_EQ(read.log.Entries(), expected);
  std::vector<std::size_t> lines;
  for (const WeightLogProblem& problem : read.problems) lines.push_back(problem.line);
  EXPECT_EQ(lines, (std::vector<std::size_t>{6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
  EXPECT_EQ(read.problemCount, 11u);
  EXPECT_EQ(read.problems[8].reason, "a second weight for 2027-01-05");
  EXPECT_EQ(read.problems[9].reason, "the line is longer than 100 characters");
}

// The kept list is bounded while problemCount goes on to 1000, so the total must come from the
// count and not from the list's size.
TEST(WeightLog, KeepsTheFirstProblemsAndCountsTheRest) {
  std::string text;
  for (int i = 0; i < 1000; ++i) text += "junk\n";
  const WeightLogRead read = ParseWeightLog(text);
  EXPECT_EQ(read.problems.size(), kWeightProblemsKept);
  EXPECT_EQ(read.problemCount, 1000u);
  EXPECT_TRUE(read.log.empty());
}

TEST(WeightLog, OneWeightADate) {
  WeightLog log;
  EXPECT_TRUE(log.Add(D(2027, 1, 5), 1800));
  EXPECT_TRUE(log.Add(D(2027, 1, 3), 1810));
  // Add refuses a date already present and leaves its weight alone; changing a weight takes a
  // Remove first.
  EXPECT_FALSE(log.Add(D(2027, 1, 5), 1790));
  EXPECT_EQ(log.WeightOn(D(2027, 1, 5)), 1800);
  EXPECT_EQ(log.WeightOn(D(2027, 1, 4)), std::nullopt);
  EXPECT_EQ(log.Latest()->date, D(2027, 1, 5));
  EXPECT_EQ(log.Text(), "2027-01-03 181\n2027-01-05 180\n");
  EXPECT_FALSE(log.Remove(D(2027, 1, 4)));
  EXPECT_TRUE(log.Remove(D(2027, 1, 5)));
  EXPECT_EQ(log.Text(), "2027-01-03 181\n");
}

class WeightLogFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "weightlog-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    // mkdtemp writes the unique name into pattern itself, so the path is taken only after the call
    // has succeeded.
    root_ = pattern;
  }
  void TearDown() override { fs::remove_all(root_); }
  fs::path root_;
};

TEST_F(WeightLogFileTest, SavesPrivatelyAndReadsBack) {
  const fs::path path = root_ / "share" / "kelvora" / "weights.txt";
  // A log not yet written reads as an empty one without an error, even when its folders are
  // missing too; saving then creates them.
  const WeightLogRead missing = ReadWeightLog(path);
  EXPECT_EQ(missing.error, FileError::None);
  EXPECT_TRUE(missing.log.empty());

  WeightLog log;
  log.Add(D(2027, 1, 5), 1805);
  log.Add(D(2027, 1, 4), 1810);
  ASSERT_EQ(SaveWeightLog(path, log), FileError::None);
  struct stat info {};
  ASSERT_EQ(::stat(path.parent_path().c_str(), &info), 0);
  // The mask drops the file type bits that st_mode also holds, leaving the permissions to compare.
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  std::ifstream in(path);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "2027-01-04 181\n2027-01-05 180.5\n");
  EXPECT_EQ(ReadWeightLog(path).log.Entries(), log.Entries());
}

TEST_F(WeightLogFileTest, RefusesWhatIsNoLogFile) {
  const fs::path big = root_ / "big.txt";
  {
    // The inner block closes the stream, so all of the file is on disk before it is read.
    std::ofstream out(big);
    const std::string line = "2027-01-05 180\n";
    // The loop stops only once the size has passed the limit, so the file is too large by at most
    // one line of 15 bytes.
    for (std::size_t size = 0; size <= kWeightLogLimit; size += line.size()) out << line;
  }
  const WeightLogRead read = ReadWeightLog(big);
  EXPECT_TRUE(read.tooLarge);
  EXPECT_TRUE(read.log.empty());

  fs::create_directory(root_ / "folder.txt");
  EXPECT_NE(ReadWeightLog(root_ / "folder.txt").error, FileError::None);
  // Nobody writes to this pipe, so a plain blocking open for reading would wait forever; the
  // reader has to refuse it without waiting.
  ASSERT_EQ(::mkfifo((root_ / "fifo.txt").c_str(), 0600), 0);
  EXPECT_NE(ReadWeightLog(root_ / "fifo.txt").error, FileError::None);
}

TEST(WeightLog, TrendOverThePeriodShown) {
  WeightLog log;
  // A pound less every other day: 3.5 pounds a week. Before and after the period, weights far
  // off the line, which the trend must leave out.
  log.Add(D(2026, 12, 31), 3000);
  // Weights fall on January 1, 3, 5 and so on to 19, from 200 down to 191 pounds.
  for (int i = 0; i < 10; ++i) log.Add(D(2027, 1, 1) + days(2 * i), 2000 - 10 * i);
  log.Add(D(2027, 2, 1), 1000);
  const WeightTrend trend = WeightTrendOf(log, {D(2027, 1, 1), D(2027, 1, 31)});
  // Fatal checks come before the indexing and the dereference below, which would be undefined on a
  // shorter list or an empty rate.
  ASSERT_EQ(trend.points.size(), 10u);
  EXPECT_EQ(trend.points.front().date, D(2027, 1, 1));
  ASSERT_TRUE(trend.ratePerWeek);
  EXPECT_NEAR(*trend.ratePerWeek, -3.5, 1e-9);
  // The window holds this day and the six before it: four weights once it is full.
  EXPECT_DOUBLE_EQ(trend.points[0].average, 200.0);
  EXPECT_DOUBLE_EQ(trend.points[1].average, 199.5);
  EXPECT_DOUBLE_EQ(trend.points[3].average, (200 + 199 + 198 + 197) / 4.0);
  // January 9 reaches back to January 3, so the 200 of January 1 has left the average.
  EXPECT_DOUBLE_EQ(trend.points[4].average, (199 + 198 + 197 + 196) / 4.0);

  // Only January 1 has a weight here, and one point gives an average but no rate.
  const WeightTrend one = WeightTrendOf(log, {D(2027, 1, 1), D(2027, 1, 2)});
  EXPECT_EQ(one.points.size(), 1u);
  EXPECT_FALSE(one.ratePerWeek);
  EXPECT_TRUE(WeightTrendOf(log, {D(2027, 3, 1), D(2027, 3, 31)}).points.empty());
}

}  // namespace
}  // namespace kelvora
