// kvtool days, weight and report --days: the review of a period's day files, the weight log,
// and the review as a PDF file read back with poppler.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "KvtoolRunner.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsIndex.h"

namespace kelvora::cli::test {
namespace {

// Runs kvtool on small diaries and weight logs and compares its exit status, output, messages and
// files with fixed text. DaysTest puts the settings and data folders beside the test's working
// folder and fixes the time zone before kvtool runs, then restores the environment. WriteDiary and
// WriteLog prepare the input, Run carries out a command, and Column or PdfText picks out what is
// compared. Several tests take their totals from the three days WriteDiary makes, so changing
// those days changes figures in many places. Status 2 goes with unreadable files or lines, 64 with
// wrong usage, 1 with a refused change to the log.
constexpr std::time_t kJanuarySecondNoon = 1798891200;  // 2027-01-02 12:00 UTC

// Settings, weight log and time zone of the test's own.
class DaysTest : public KvtoolTest {
 protected:
  void SetUp() override {
    KvtoolTest::SetUp();
    // The old values are copied before the first setenv, since a pointer from getenv need not
    // outlive a change to that variable. HOME is saved although it is not changed here, because
    // WeightLogUnderHomeWithoutDataHome sets it.
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "TZ", "HOME"})
      if (const char* old = getenv(name))
        saved_.push_back({name, old});
      else
        saved_.push_back({name, std::nullopt});
    // Both folders lie next to Dir(), not inside it, so that a listing of the current folder shows
    // just the files a test wrote there.
    setenv("XDG_CONFIG_HOME", (Dir().parent_path() / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (Dir().parent_path() / "data").c_str(), 1);
    // A day without a date in its name is dated by its modification time, and the date of a time
    // depends on the zone. With UTC0 the file stamped at noon falls on 2027-01-02 on each machine.
    setenv("TZ", "UTC0", 1);
  }
  // A variable that was not set is removed again rather than set to an empty text, which a program
  // could tell apart.
  void TearDown() override {
    for (const auto& [name, value] : saved_)
      if (value)
        setenv(name.c_str(), value->c_str(), 1);
      else
        unsetenv(name.c_str());
    KvtoolTest::TearDown();
  }

  // Built from Dir() and not from the environment, so it still names this path after a test has
  // changed XDG_DATA_HOME.
  fs::path LogPath() const { return Dir().parent_path() / "data" / "kelvora" / "weights.txt"; }
  void WriteLog(const std::string& text) const {
    // Needed when a test writes the log before kvtool has had a reason to make its data folder.
    fs::create_directories(LogPath().parent_path());
    WriteAll(LogPath(), text);
  }

  // A month's diary: a day named by its date, an empty day named otherwise (dated by its
  // modification), a day named in the other form, and files that are no days.
  void WriteDiary() {
    fs::create_directory(Dir() / "diary");
    Write("diary/2027-01-01.kv2", kExampleDay);  // 367 182 1 5 10
    Write("diary/notes.kv2", DayBytes({}));
    const timespec times[2] = {{kJanuarySecondNoon, 0}, {kJanuarySecondNoon, 0}};
    // The stamp has to follow the writing of the file, which would set the modification time to
    // now. A failed ASSERT leaves only this helper: the test that called it goes on with the rest
    // of the diary missing.
    ASSERT_EQ(utimensat(AT_FDCWD, (Dir() / "diary/notes.kv2").c_str(), times, 0), 0);
    Write("diary/20270103 monday.kv2", DayBytes({{0, 161, 1.0f}}));  // a butter pat: 5 35 0 0 4
    // A readable day with a full set of entries, so that if it were taken in, the totals would
    // show it.
    Write("diary/.hidden.kv2", kExampleDay);
    Write("diary/readme.txt", "");
    WriteLog("2027-01-01 180.5\n");
  }

  std::string PdfText(const std::string& pdf) const {
    // With -layout the columns of a row stay on one line, and "-" sends the text to standard
    // output. The quotes keep a path with blanks together; the path must hold no single quote
    // itself.
    return CommandOutput("pdftotext -layout '" + (Dir() / pdf).string() + "' -");
  }

 private:
  // Each variable's name with its value before the test; no value means it was not set.
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// The figures are cut to whole numbers: 182 + 0 + 35 = 217 kcal gives 217 / 2 = 108 per day with
// entries and 217 / 3 = 72 per calendar day. Fat counts 9 kcal a gram: 14 x 9 / 217 is 58%. The
// butter pat would come to 36 of 35 kcal and is shown as 100. The empty day stays out of the
// seven-day average, which is 182 on the second day and (182 + 35) / 2 = 108 on the third.
TEST_F(DaysTest, ReviewsTheDaysOfAFolder) {
  WriteDiary();
  const RunResult r = Run({"days", "diary"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out,
            "day\t2027-01-01\tname\tdiary/2027-01-01.kv2\t1\t2\t180.5\t367\t182\t1\t5\t10\t49\ttrue"
            "\t182\t\n"
            "day\t2027-01-02\tmodified\tdiary/notes.kv2\t1\t0\t\t0\t0\t0\t0\t0\t0\tfalse\t182\t\n"
            "day\t2027-01-03\tname\tdiary/20270103 monday.kv2\t1\t1\t\t5\t35\t0\t0\t4\t100\ttrue"
            "\t108\t\n"
            "total\t\t\t\t3\t3\t\t372\t217\t1\t5\t14\t58\ttrue\t\t2027-01-01 to 2027-01-03\n"
            "average per day with entries\t\t\t\t2\t1\t\t186\t108\t0\t2\t7\t58\ttrue\t\t"
            "over the days whose file has entries\n"
            "average per calendar day\t\t\t\t3\t1\t\t124\t72\t0\t1\t4\t58\ttrue\t\t"
            "over the days of the period, a day without a file as empty\n");

  // The current folder when none is given, and its files by their names.
  fs::rename(Dir() / "diary" / "2027-01-01.kv2", Dir() / "2027-01-01.kv2");
  const RunResult here = Run({"days"});
  EXPECT_EQ(here.status, 0) << here.err;
  // Only the first line is compared, as the total and the averages are covered above. The path has
  // no folder in front when no folder was given.
  EXPECT_EQ(here.out.substr(0, here.out.find('\n')),
            "day\t2027-01-01\tname\t2027-01-01.kv2\t1\t2\t180.5\t367\t182\t1\t5\t10\t49\ttrue"
            "\t182\t");
}

// Field number field of every line.
std::vector<std::string> Column(const std::string& out, std::size_t field) {
  std::vector<std::string> cells;
  std::size_t start = 0;
  // A line counts only when a newline ends it; text after the last newline is left out.
  for (std::size_t end; (end = out.find('\n', start)) != std::string::npos; start = end + 1) {
    std::string line = out.substr(start, end - start);
    // Each round drops one cell from the front. On a line with too few cells find gives npos, and
    // npos + 1 wraps to 0, so the line stays as it is and its last cell is returned: field 2 of
    // "a\tb" is "b".
    for (std::size_t i = 0; i < field; ++i) line = line.substr(line.find('\t') + 1);
    cells.push_back(line.substr(0, line.find('\t')));
  }
  return cells;
}

TEST_F(DaysTest, ThePeriodAsked) {
  WriteDiary();
  // Six calendar days, three of them without a file: 372 / 6, 217 / 6, ..., 3 entries / 6; the
  // share from fat that of the sums, though the averages of protein and carbohydrate are 0.
  const RunResult wide = Run({"days", "diary", "--from", "2026-12-30", "--to=2027-01-04"});
  ASSERT_EQ(wide.status, 0) << wide.err;
  // The newline in front ties the match to the start of a row, and the 6 is the number of calendar
  // days, not of files.
  EXPECT_NE(wide.out.find("\naverage per calendar day\t\t\t\t6\t0\t\t62\t36\t0\t0\t2\t58\ttrue\t"),
            std::string::npos)
      << wide.out;
  EXPECT_NE(wide.out.find("\t2026-12-30 to 2027-01-04\n"), std::string::npos) << wide.out;

  // The dates are the whole second column, so the empty texts at the end are the total and the two
  // averages, which have no date. They are printed even when no day falls in the period.
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> dates;
  };
  // Both ends belong to the period: the same date for --from and --to gives that one day. An end
  // not given is open, so --from 2027-01-02 runs on to the last file, of 2027-01-03.
  const Case cases[] = {
      {{"--from", "2027-01-02"}, {"2027-01-02", "2027-01-03", "", "", ""}},
      {{"--to", "2027-01-01"}, {"2027-01-01", "", "", ""}},
      {{"--from", "2027-01-02", "--to", "2027-01-02"}, {"2027-01-02", "", "", ""}},
      {{"--from", "2027-02-01"}, {"", "", ""}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args{"days", "diary"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const RunResult r = Run(args);
    // A period without a single day file is still a success, as the last case shows.
    EXPECT_EQ(r.status, 0) << ArgsText(args) << r.err;
    EXPECT_EQ(Column(r.out, 1), c.dates) << ArgsText(args) << r.out;
  }
}

TEST_F(DaysTest, FilesThatAreNotCountedAreListedWithTheirReason) {
  Write("2027-01-01.kv2", kExampleDay);
  Write("copy of 20270101.kv2", kExampleDay);
  // Cut after 20 bytes, so the name gives a date but the contents cannot be read as a day.
  Write("2027-01-02.kv2", kExampleDay.substr(0, 20));
  Write("2027-01-04.kv2", kExampleDay);
  // The folder and a file of it given as well, and a file that is not there.
  const RunResult r = Run({"days", ".", "./2027-01-01.kv2", "2027-01-03 gone.kv2"});
  // The status tells of the trouble although the rows and totals are printed all the same.
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("2027-01-02.kv2: Unexpected file format.\n"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("2027-01-03 gone.kv2\nCannot find this file."), std::string::npos) << r.err;
  // Five files in order of date, then the three summary rows without a path.
  EXPECT_EQ(Column(r.out, 3), (std::vector<std::string>{
                                  "./2027-01-01.kv2", "./copy of 20270101.kv2", "./2027-01-02.kv2",
                                  "2027-01-03 gone.kv2", "./2027-01-04.kv2", "", "", ""}));
  // Two files for one date leave open which of them is the day, so neither is counted. That makes
  // three days left out, the 1st, 2nd and 3rd, and only the 4th in the totals.
  EXPECT_EQ(Column(r.out, 15)[0], "not counted: one of 2 files of 2027-01-01");
  EXPECT_EQ(Column(r.out, 15)[2], "Unexpected file format.");
  EXPECT_EQ(Column(r.out, 8)[0], "");  // no calories of a file not counted
  // One day counted of four.
  EXPECT_NE(r.out.find("total\t\t\t\t1\t2\t\t367\t182\t1\t5\t10\t49\ttrue\t\t"
                       "2027-01-01 to 2027-01-04; 3 days not counted\n"),
            std::string::npos)
      << r.out;
  // Days left out do not act as empty ones: the average divides by 1, not by the 4 days of the
  // period.
  EXPECT_NE(r.out.find("average per calendar day\t\t\t\t1\t2\t\t367\t182\t"), std::string::npos)
      << r.out;
}

TEST_F(DaysTest, CsvAndJson) {
  WriteDiary();
  const RunResult csv = Run({"days", "diary", "--csv"});
  ASSERT_EQ(csv.status, 0) << csv.err;
  EXPECT_EQ(csv.out.substr(0, csv.out.find('\n')),
            "row,date,date_from,path,days,entries,logged_weight,weight,calories,protein,"
            "carbohydrate,fat,fat_percent,above_fat_level,calories_7_day_average,note");
  // The note is in quotes because it holds a comma, which would otherwise begin a new cell.
  EXPECT_NE(csv.out.find(",\"over the days of the period, a day without a file as empty\"\n"),
            std::string::npos)
      << csv.out;

  // The first day has 49% of its calories from fat, so a threshold of 50 turns the true of the
  // plain run into false.
  const RunResult json = Run({"days", "diary", "--json", "--threshold", "50"});
  ASSERT_EQ(json.status, 0) << json.err;
  Write("review.json", json.out);
  // Parsing with Python shows that the output is valid JSON and which types it holds. The six
  // elements are three days, then the total at index 3 and the averages; a cell empty in the text
  // output is null here, read as None.
  EXPECT_EQ(CommandOutput("python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); "
                          "print(len(d), d[0][\"logged_weight\"], d[0][\"above_fat_level\"], "
                          "d[1][\"logged_weight\"], d[3][\"date\"], d[3][\"calories\"])' '" +
                          (Dir() / "review.json").string() + "'"),
            "6 180.5 False None None 217\n");

  // Two formats at once, a date not in the calendar, a period that ends before it starts, an
  // option without its value, a number too large by one for 16 bits, a value for a switch, and an
  // unknown option. Each must stop before anything is printed.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"days", "--csv", "--json"},
        {"days", "--from", "2027-02-30"},
        {"days", "--from", "2027-01-05", "--to", "2027-01-04"},
        {"days", "--to"},
        {"days", "--threshold", "65536"},
        {"days", "--csv=yes"},
        {"days", "--week"}}) {
    const RunResult r = Run(args);
    EXPECT_EQ(r.status, 64) << ArgsText(args);
    EXPECT_EQ(r.out, "") << ArgsText(args);
  }
}

TEST_F(DaysTest, WeightLog) {
  // The log is the whole file after the step. The steps share one file, so their order matters,
  // and a step that fails repeats the text of the step before it to show that nothing was written.
  struct Step {
    std::vector<std::string> args;
    int status;
    std::string log;
  };
  // A later step with an earlier date goes in front, which keeps the file in order of date. Status
  // 1 is for a proper command that the log's contents rule out, 64 for one that cannot be
  // understood, such as a weight with two decimals.
  const Step steps[] = {
      {{"weight", "add", "2027-01-05", "180.5"}, 0, "2027-01-05 180.5\n"},
      {{"weight", "add", "2027-01-03", "181"}, 0, "2027-01-03 181\n2027-01-05 180.5\n"},
      // One weight a day: the one there stays.
      {{"weight", "add", "2027-01-05", "179"}, 1, "2027-01-03 181\n2027-01-05 180.5\n"},
      {{"weight", "remove", "2027-01-04"}, 1, "2027-01-03 181\n2027-01-05 180.5\n"},
      {{"weight", "add", "2027-01-05", "180.55"}, 64, "2027-01-03 181\n2027-01-05 180.5\n"},
      {{"weight", "add", "5 Jan", "180"}, 64, "2027-01-03 181\n2027-01-05 180.5\n"},
      {{"weight", "add", "2027-01-06"}, 64, "2027-01-03 181\n2027-01-05 180.5\n"},
      {{"weight", "weigh"}, 64, "2027-01-03 181\n2027-01-05 180.5\n"},
      {{"weight", "remove", "2027-01-03"}, 0, "2027-01-05 180.5\n"},
  };
  for (const Step& step : steps) {
    const RunResult r = Run(step.args);
    EXPECT_EQ(r.status, step.status) << ArgsText(step.args) << r.err;
    EXPECT_EQ(ReadAll(LogPath()), step.log) << ArgsText(step.args);
  }
  struct stat info {};
  ASSERT_EQ(stat(LogPath().c_str(), &info), 0);
  // The mask takes off the file type bits. What is left must let only the owner read and write the
  // log.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(Names(), std::set<std::string>{});  // nothing left in the current folder

  ASSERT_EQ(Run({"weight", "add", "2027-01-01", "182"}).status, 0);
  // Both weights fall within seven days, so the second average is (182 + 180.5) / 2 = 181.25,
  // shown as 181.3.
  EXPECT_EQ(Run({"weight", "list"}).out, "2027-01-01\t182\t182.0\n2027-01-05\t180.5\t181.3\n");
  EXPECT_EQ(Run({"weight", "list", "--csv"}).out,
            "date,weight,average_7_days\n2027-01-01,182,182.0\n2027-01-05,180.5,181.3\n");
  EXPECT_EQ(Run({"weight", "list", "--json"}).out,
            "[\n  {\"date\": \"2027-01-01\", \"weight\": 182, \"average_7_days\": 182.0},\n"
            "  {\"date\": \"2027-01-05\", \"weight\": 180.5, \"average_7_days\": 181.3}\n]\n");
}

// The log keeps pounds; metric units (--units, or the program's) take and show kilograms, a
// weight given showing back as given.
TEST_F(DaysTest, WeightLogInMetricUnits) {
  struct Step {
    std::vector<std::string> args;
    int status;
    std::string log;
  };
  // 81.9 kg is 180.56 lb and is kept as 180.6; 82 kg is 180.78 lb and is kept as 180.8. 453.6 is
  // one step above the largest weight taken.
  const Step steps[] = {
      {{"weight", "add", "--units", "metric", "2027-01-05", "81.9"}, 0, "2027-01-05 180.6\n"},
      {{"weight", "add", "2027-01-03", "82", "--units=metric"},
       0,
       "2027-01-03 180.8\n2027-01-05 180.6\n"},
      {{"weight", "add", "--units", "metric", "2027-01-04", "453.6"},
       64,
       "2027-01-03 180.8\n2027-01-05 180.6\n"},
      {{"weight", "add", "--units", "stones", "2027-01-04", "12"},
       64,
       "2027-01-03 180.8\n2027-01-05 180.6\n"},
      {{"weight", "remove", "--units", "metric", "2027-01-03"}, 0, "2027-01-05 180.6\n"},
  };
  for (const Step& step : steps) {
    const RunResult r = Run(step.args);
    EXPECT_EQ(r.status, step.status) << ArgsText(step.args) << r.err;
    EXPECT_EQ(ReadAll(LogPath()), step.log) << ArgsText(step.args);
  }
  EXPECT_NE(Run({"weight", "add", "--units", "metric", "2027-01-04", "0.4"})
                .err.find("not a weight (0.5 to 453.5 kilograms, at most one decimal): '0.4'"),
            std::string::npos);
  ASSERT_EQ(Run({"weight", "add", "2027-01-01", "182"}).status, 0);
  // The average is formed from the pounds and then converted: 181.3 lb is 82.24 kg, shown as 82.2.
  // The mean of the two kilogram figures shown would be 82.25.
  EXPECT_EQ(Run({"weight", "list", "--units", "metric"}).out,
            "2027-01-01\t82.6\t82.6\n2027-01-05\t81.9\t82.2\n");  // (182 + 180.6) / 2 lb
  const RunResult refused = Run({"weight", "add", "--units", "metric", "2027-01-01", "80"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("2027-01-01 has a weight already, 82.6"), std::string::npos)
      << refused.err;

  SettingsFile settings(ProgramSettingsPath());
  // From here on the commands without --units work in kilograms, while --units us below still wins
  // over the setting.
  ASSERT_TRUE(WriteSetting(Setting::Units, 1, settings));
  EXPECT_EQ(Run({"weight", "list", "--csv"}).out,
            "date,weight,average_7_days\n2027-01-01,82.6,82.6\n2027-01-05,81.9,82.2\n");
  EXPECT_EQ(Run({"weight", "list", "--units", "us"}).out,
            "2027-01-01\t182\t182.0\n2027-01-05\t180.6\t181.3\n");
  // WriteDiary puts its own line in the log, so the weight looked for changes to that of
  // 2027-01-01.
  WriteDiary();
  const RunResult days = Run({"days", "diary"});
  EXPECT_EQ(Column(days.out, 6)[0], "81.9");  // 180.5 lb
  ASSERT_EQ(Run({"report", "--days", "diary", "-o", "review.pdf"}).status, 0);
  const std::string text = PdfText("review.pdf");
  for (const char* expected : {"(kg)", "81.9"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
  EXPECT_EQ(text.find("lbs"), std::string::npos) << text;
}

TEST_F(DaysTest, AWeightLogWithOtherLinesIsNotRewritten) {
  const std::string hostile = std::string("2027-01-05 180\n2027-01-06 lots\n\x1b[31m\n") +
                              std::string(5000, 'x') + "\n2027-01-05 170\n";
  WriteLog(hostile);
  // Adding and removing both write the log anew, which would lose the lines that cannot be read.
  // They must refuse and leave the file byte for byte as it was.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"weight", "add", "2027-01-07", "179"},
        {"weight", "remove", "2027-01-05"}}) {
    const RunResult r = Run(args);
    EXPECT_EQ(r.status, 2) << ArgsText(args);
    EXPECT_NE(r.err.find("weights.txt:2: not a weight after the date"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("weights.txt:5: a second weight for 2027-01-05"), std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("correct the weight log first"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find('\x1b'), std::string::npos);  // nothing of the lines reaches the terminal
    EXPECT_EQ(ReadAll(LogPath()), hostile);
  }
  // What can be read is listed, and the rest said.
  const RunResult list = Run({"weight", "list"});
  EXPECT_EQ(list.status, 2);
  // Of the two weights for 2027-01-05 the first is the one listed.
  EXPECT_EQ(list.out, "2027-01-05\t180\t180.0\n");
  EXPECT_NE(list.err.find("weights.txt:4: the line is longer"), std::string::npos) << list.err;
}

TEST_F(DaysTest, WeightLogUnderHomeWithoutDataHome) {
  // SetUp has saved both variables, so TearDown puts them back after the changes made here.
  unsetenv("XDG_DATA_HOME");
  const fs::path home = Dir().parent_path() / "home";
  // Only the home folder is made here; the folders below it are left for kvtool to make.
  fs::create_directory(home);
  setenv("HOME", home.c_str(), 1);
  ASSERT_EQ(Run({"weight", "add", "2027-01-05", "180"}).status, 0);
  EXPECT_EQ(ReadAll(home / ".local/share/kelvora/weights.txt"), "2027-01-05 180\n");
  struct stat info {};
  ASSERT_EQ(stat((home / ".local/share/kelvora").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(DaysTest, ReportOfTheDays) {
  WriteDiary();
  // Takes the place of the diary's log: one pound less in two days is half a pound a day, or 3.5 a
  // week.
  WriteLog("2027-01-01 181\n2027-01-03 180\n");
  const RunResult r = Run({"report", "--days", "diary", "-o", "review.pdf"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  const std::string text = PdfText("review.pdf");
  for (const char* expected :
       {"REVIEW OF DAYS", "Period: 2027-01-01 to 2027-01-03", "2027-01-01.kv2", "notes.kv2",
        "monday.kv2", "TOTAL FOR PERIOD", "Average per day with entries (2 days)",
        "Average per calendar day (3 days)", "Percentage of calories from fat: 58%",
        "Weight: losing 3.5 lbs. a week.", "* Day with 30% or more of its calories from fat.",
        "Dates in italics are the days the files were last changed"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;

  // A long period goes on over pages, each day once.
  for (int d = 1; d <= 28; ++d)
    for (int m = 2; m <= 5; ++m)
      Write("diary/2027-0" + std::to_string(m) + "-" + (d < 10 ? "0" : "") + std::to_string(d) +
                ".kv2",
            kExampleDay);
  const RunResult many = Run({"report", "--days", "diary", "-o", "many.pdf", "--paper", "A5"});
  ASSERT_EQ(many.status, 0) << many.err;
  const std::string info = CommandOutput("pdfinfo '" + (Dir() / "many.pdf").string() + "'");
  // The newline ties the match to exactly one page; a count such as 10 does not match it.
  EXPECT_EQ(info.find("Pages:           1\n"), std::string::npos) << info;
  const std::string manyText = PdfText("many.pdf");
  for (const char* day : {"2027-02-01.kv2", "2027-03-15.kv2", "2027-05-28.kv2"}) {
    const std::size_t first = manyText.find(day);
    EXPECT_NE(first, std::string::npos) << day;
    // A second find from just behind the first shows a row printed again, for instance at a page
    // break.
    EXPECT_EQ(manyText.find(day, first + 1), std::string::npos) << day;
  }
  // From January 1 to May 28 are 31 + 28 + 31 + 30 + 28 = 148 days, those without a file included.
  EXPECT_NE(manyText.find("Average per calendar day (148 days)"), std::string::npos);

  const RunResult noOutput = Run({"report", "--days", "diary"});
  EXPECT_EQ(noOutput.status, 64);
  EXPECT_NE(noOutput.err.find("give the PDF file to write with -o"), std::string::npos);
}

}  // namespace
}  // namespace kelvora::cli::test
