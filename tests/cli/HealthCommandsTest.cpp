// kvtool's health commands: desirable, need, bmi and plan, their options and the plan's files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "KvtoolRunner.h"
#include "base/FileError.h"
#include "day/DayArchive.h"
#include "day/Meal.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsIndex.h"

namespace kelvora::cli::test {
namespace {

// Runs kvtool's calculators and its plan command and compares status, output, messages and
// printouts with figures worked out beforehand. HealthTest gives kvtool settings and data folders
// of its own and saves two day files, lose.kv2 and gain.kv2, from which most plan figures follow.
// ExpectOutputs serves commands that must succeed without a message; tests of refusals and
// warnings call Run themselves. Expected plans are put together by PlanOutput, and printouts pass
// through PdfText and Lines before HasLine looks for a line. The food values noted beside these
// codes are the basis of the calories and grams expected below.
constexpr FoodCode kGrapeNuts = 17;     // 28 g, 100 kcal, 3 g protein, 23 g carbohydrate, 1 g fat
constexpr FoodCode kHalfAndHalf = 104;  // 15 g, 20 kcal, 0, 1, 2
constexpr FoodCode kMargarine = 170;    // 14 g, 100 kcal, 0, 0, 11

// The output is compared whole, so it must include each tab and the last newline.
struct CommandCase {
  std::vector<std::string> args;
  std::string out;
};

// The plan's lines, value by value.
std::string PlanOutput(const std::vector<std::string>& values) {
  // The order is that of the lines printed, and values must hold no more than these nine. The
  // pointers are constants, so they are ready when kLoseDay calls this before main.
  static const char* const kNames[] = {"maintenance", "entries",   "average calories",
                                       "average fat", "change",    "weekly",
                                       "monthly",     "quarterly", "projected"};
  std::string out;
  // Fewer values than names give fewer lines, without an error.
  for (std::size_t i = 0; i < values.size(); ++i)
    out += std::string(kNames[i]) + "\t" + values[i] + "\n";
  return out;
}

// A day of 2020 kcal and 32 g fat, 500 below what keeps 180 pounds at activity 5.
const std::string kLoseDay =
    PlanOutput({"2520", "1", "2020", "14", "LOSE", "1.1", "4.7", "14", "171"});

// kvtool runs with its settings and its weight log in folders of the test's own.
class HealthTest : public KvtoolTest {
 protected:
  void SetUp() override {
    KvtoolTest::SetUp();
    // The text is copied at once, because setenv below replaces what the pointer refers to.
    if (const char* old = std::getenv("XDG_CONFIG_HOME")) oldConfig_ = old;
    if (const char* old = std::getenv("XDG_DATA_HOME")) oldData_ = old;
    // Set before the first run, so that no test reads or changes the settings and weight log of
    // the person running it. A failed ASSERT in SetUp keeps the test body from running.
    ASSERT_EQ(setenv("XDG_CONFIG_HOME", (Dir().parent_path() / "config").c_str(), 1), 0);
    ASSERT_EQ(setenv("XDG_DATA_HOME", (Dir().parent_path() / "data").c_str(), 1), 0);
    // 19 cereal + cream + margarine: 2020 kcal, 32 g fat.
    SaveDay("lose.kv2", {{0, kGrapeNuts, 19.0f}, {0, kHalfAndHalf, 1.0f}, {4, kMargarine, 1.0f}});
    // 28 cereal + margarine + cream: 2920 kcal, 41 g fat.
    SaveDay("gain.kv2", {{1, kGrapeNuts, 28.0f}, {2, kMargarine, 1.0f}, {5, kHalfAndHalf, 1.0f}});
  }
  void TearDown() override {
    // No saved value means the variable was not set, and it is removed again instead of being left
    // empty.
    if (oldConfig_)
      setenv("XDG_CONFIG_HOME", oldConfig_->c_str(), 1);
    else
      unsetenv("XDG_CONFIG_HOME");
    if (oldData_)
      setenv("XDG_DATA_HOME", oldData_->c_str(), 1);
    else
      unsetenv("XDG_DATA_HOME");
    KvtoolTest::TearDown();
  }

  // Written by the core, as the program saves a day.
  void SaveDay(const std::string& name, const std::vector<DayEntry>& entries) {
    Meals meals;
    // The meal number is used as an index without a check, so an entry must name a meal that
    // exists. Entries of the same meal keep the order in which they are given.
    for (const DayEntry& e : entries)
      meals[static_cast<std::size_t>(e.meal)].Append(CFood{e.code, e.amount});
    ASSERT_EQ(SaveDayFile(Dir() / name, meals), FileError::None) << name;
  }

  void WriteSettings(std::uint16_t weight, std::uint16_t activity, std::uint16_t days) {
    // The values are stored as given, with no range check here, which lets a test store a weight
    // of 900 or an activity of 0.
    SettingsFile settings(SettingsFile::DefaultPath("kelvora"));
    ASSERT_TRUE(WriteSetting(Setting::PlanCurrentWeight, weight, settings));
    ASSERT_TRUE(WriteSetting(Setting::PlanActivityLevel, activity, settings));
    ASSERT_TRUE(WriteSetting(Setting::PlanDays, days, settings));
  }

  // The checks are EXPECTs, so a wrong case does not hide those after it; the arguments in the
  // message tell which one failed. Standard error must be empty, so a command that warns does not
  // belong here.
  void ExpectOutputs(const std::vector<CommandCase>& cases) {
    for (const CommandCase& c : cases) {
      const RunResult r = Run(c.args);
      EXPECT_EQ(r.status, 0) << ArgsText(c.args) << r.err;
      EXPECT_EQ(r.err, "") << ArgsText(c.args);
      EXPECT_EQ(r.out, c.out) << ArgsText(c.args);
    }
  }

 private:
  std::optional<std::string> oldConfig_;
  std::optional<std::string> oldData_;
};

// The second figure of need is the calories divided by 30 and cut to a whole number: 3450 / 30 =
// 115, 800 / 30 = 26, 2150 / 30 = 71. That is the fat, at 9 kcal a gram, that makes up 30% of the
// calories. The body mass index has four digits wherever its point falls, as in 4.866 and 122.1.
// Options may come in either form and order, and words in capitals are taken too.
TEST_F(HealthTest, Calculators) {
  ExpectOutputs({
      {{"desirable", "--height", "66", "--sex", "male", "--frame", "medium"}, "142\n"},
      {{"desirable", "--height=57", "--sex=female", "--frame=small"}, "99\n"},
      {{"desirable", "--frame", "LARGE", "--height", "75", "--sex", "Male"}, "176\n"},
      {{"desirable", "--height", "70", "--sex", "male", "--frame", "medium"}, "152\n"},
      {{"desirable", "--height", "64", "--sex", "female", "--frame", "large"}, "135\n"},
      {{"need", "--age", "40", "--weight", "180", "--activity", "10"}, "3450\t115\n"},
      {{"need", "--age=25", "--weight=100", "--activity=1"}, "1200\t40\n"},
      {{"need", "--age", "65", "--weight", "100", "--activity", "1"}, "800\t26\n"},
      {{"need", "--age", "65", "--weight", "210", "--activity", "10"}, "3800\t126\n"},
      {{"need", "--activity", "2", "--weight", "108", "--age", "25"}, "1392\t46\n"},
      {{"need", "--age", "30", "--weight", "150", "--activity", "4"}, "2150\t71\n"},
      {{"bmi", "--weight", "180", "--height", "70"}, "25.83\n"},
      {{"bmi", "--weight=50", "--height=85"}, "4.866\n"},
      {{"bmi", "--height", "48", "--weight", "400"}, "122.1\n"},
  });
}

// A number out of range is no error: it gives the result of the nearest end. Age 0, weight 99 and
// activity 0 give the 1200 of age 25, weight 100 and activity 1. A number with far more digits
// than an integer holds must end at the top of the range and not wrap around.
TEST_F(HealthTest, InputsOutsideARangeAreMovedIntoIt) {
  ExpectOutputs({
      {{"desirable", "--height", "90", "--sex", "male", "--frame", "large"}, "176\n"},
      {{"desirable", "--height", "-3", "--sex", "female", "--frame", "small"}, "99\n"},
      {{"desirable", "--height", "56", "--sex", "female", "--frame", "small"}, "99\n"},
      // The missing-setting default of the activity, 14, acts as 10.
      {{"need", "--age", "40", "--weight", "180", "--activity", "14"}, "3450\t115\n"},
      {{"need", "--age", "0", "--weight", "99", "--activity", "0"}, "1200\t40\n"},
      {{"need", "--age", "66", "--weight", "211", "--activity", "99999999999999999999999"},
       "3800\t126\n"},
      {{"bmi", "--weight", "49", "--height", "86"}, "4.866\n"},
      {{"bmi", "--weight", "+70000", "--height", "-1"}, "122.1\n"},
      {{"plan", "--weight", "1000", "--activity", "0", "--days", "1", "lose.kv2"},
       PlanOutput({"4320", "1", "2020", "14", "LOSE", "5.0", "21", "64", "395"})},
  });
}

// In contrast to a number out of range, a text that is not a whole number is refused, and so are a
// missing option, an unknown one, a value left out and a word too many. Sex and frame are taken as
// full words, not as a letter or a number.
TEST_F(HealthTest, WrongUsage) {
  const std::vector<std::vector<std::string>> cases = {
      {"desirable", "--height", "66", "--sex", "male"},
      {"desirable", "--height", "66", "--sex", "m", "--frame", "medium"},
      {"desirable", "--height", "66", "--sex", "male", "--frame", "2"},
      {"desirable", "--height", "5'6", "--sex", "male", "--frame", "medium"},
      {"desirable", "--height", "66", "--sex", "male", "--frame", "medium", "extra"},
      {"need", "--age", "40", "--weight", "180", "--activity"},
      {"need", "--age", "40.5", "--weight", "180", "--activity", "5"},
      {"need", "--age=", "--weight", "180", "--activity", "5"},
      {"need", "--age", "1e2", "--weight", "180", "--activity", "5"},
      {"need", "--age", "40", "--weight", "180", "--activity", "5", "--sex", "male"},
      {"bmi", "--weight", "180"},
      {"bmi", "--weight", "180", "--height", " 70"},
      {"bmi", "-w", "180", "--height", "70"},
      {"plan"},
      {"plan", "--days", "60"},
      {"plan", "--days", "sixty", "lose.kv2"},
      {"plan", "--weight", "-", "lose.kv2"},
      {"plan", "--pdf=", "lose.kv2"},
      {"plan", "lose.kv2", "--pdf"},
      // The printout's options go with --pdf only, and take what report takes.
      {"plan", "--font", "Liberation Sans", "lose.kv2"},
      {"plan", "--landscape", "lose.kv2"},
      {"plan", "--paper", "A5", "lose.kv2"},
      {"plan", "--pdf", "plan.pdf", "--paper", "B5", "lose.kv2"},
      {"plan", "--pdf", "plan.pdf", "--landscape=yes", "lose.kv2"},
  };
  for (const std::vector<std::string>& args : cases) {
    const RunResult r = Run(args);
    EXPECT_EQ(r.status, 64) << ArgsText(args);
    EXPECT_EQ(r.out, "") << ArgsText(args);
    // The usage text goes to standard error, which leaves standard output empty for a script that
    // reads it.
    EXPECT_NE(r.err.find("Usage: kvtool COMMAND"), std::string::npos) << ArgsText(args) << r.err;
  }
}

TEST_F(HealthTest, PlanStartsFromTheSettings) {
  // No settings: 180 pounds, activity 5, 60 days.
  ExpectOutputs({{{"plan", "lose.kv2"}, kLoseDay}});

  // 200 x 66 / 5 = 2640: 620 a day below it; 200 - 62000 / 3200 = 200 - 19.
  WriteSettings(200, 4, 100);
  // 620 kcal a day at 3200 kcal a pound is 620 x 7 / 3200 = 1.36 pounds a week, shown as 1.4. A
  // month counts as 30 days and a quarter as 90: 5.8 and 17.
  ExpectOutputs({
      {{"plan", "lose.kv2"},
       PlanOutput({"2640", "1", "2020", "14", "LOSE", "1.4", "5.8", "17", "181"})},
      // Options win over the settings.
      {{"plan", "--weight", "180", "--activity=5", "--days", "60", "lose.kv2"}, kLoseDay},
  });

  // Stored values outside their ranges are moved into them, as the dialog reads them.
  WriteSettings(900, 0, 1);
  // The weight becomes 400, the activity 1 and the period 7 days. Of 4320 kcal, 2020 are eaten and
  // 2300 are lacking: 2300 x 7 / 3200 is 5 pounds, hence 395. The 21.56 pounds a month are cut to
  // 21.
  ExpectOutputs({{{"plan", "lose.kv2"},
                  PlanOutput({"4320", "1", "2020", "14", "LOSE", "5.0", "21", "64", "395"})}});
}

TEST_F(HealthTest, PlanStartsFromTheLatestLoggedWeight) {
  // The stored weight differs from the logged one, so the result shows which of the two was used.
  WriteSettings(200, 5, 60);
  const fs::path log = Dir().parent_path() / "data" / "kelvora" / "weights.txt";
  fs::create_directories(log.parent_path());
  // The latest by date, not by line, rounded to whole pounds.
  WriteAll(log, "2027-01-05 179.5\n2027-01-01 150\n");
  // 179.5 rounds to 180, which gives the plan of a 180 pound body in spite of the 200 in the
  // settings. A weight on the command line wins over both: 200 pounds need 2800 kcal.
  ExpectOutputs({
      {{"plan", "lose.kv2"}, kLoseDay},
      {{"plan", "--weight", "200", "lose.kv2"},
       PlanOutput({"2800", "1", "2020", "14", "LOSE", "1.7", "7.3", "21", "186"})},
  });
  // Moved into the plan's range as a stored weight is; a line that is no weight is said.
  WriteAll(log, "2027-01-05 95\njunk\n");
  // Run is called directly because a message is expected here next to a successful plan.
  const RunResult r = Run({"plan", "lose.kv2"});
  EXPECT_EQ(r.status, 0);
  // The 95 pounds act as 100, which need 1400 kcal. The day has 620 more, and 620 x 60 / 3200 is
  // 11 whole pounds, so the plan ends at 111.
  EXPECT_EQ(r.out, PlanOutput({"1400", "1", "2020", "14", "GAIN", "1.4", "5.8", "17", "111"}));
  EXPECT_NE(r.err.find("weights.txt:2: not a date"), std::string::npos) << r.err;
}

// Bodies given in both units: the metric readings of 180 lb and 70 in, 50 lb and 85 in,
// 400 lb and 48 in, and what each command says of them; each pair agrees within the
// rounding of what it shows (whole pounds and kilograms, four digits, 0.1 kg a tenth).
TEST_F(HealthTest, BodiesInBothUnits) {
  // 81.6 kg is 179.9 lb, a little under the 180 of its pair, which is why need gives 3447 instead
  // of 3450 and the plan 2518 instead of 2520. The plan's loss in kilograms is not cut to a whole
  // number: 498 kcal over 60 days is 4.2 kg, and 81.6 - 4.2 = 77.4.
  ExpectOutputs({
      {{"desirable", "--height", "70", "--sex", "male", "--frame", "medium"}, "152\n"},
      {{"desirable", "--units", "metric", "--height", "178", "--sex", "male", "--frame", "medium"},
       "69\n"},  // 152 lb is 68.9 kg
      {{"desirable", "--height=57", "--sex=female", "--frame=small"}, "99\n"},
      {{"desirable", "--units=metric", "--height=145", "--sex=female", "--frame=small"},
       "45\n"},  // 99 lb is 44.9 kg
      {{"need", "--age", "40", "--weight", "180", "--activity", "10"}, "3450\t115\n"},
      {{"need", "--units", "METRIC", "--age", "40", "--weight", "81.6", "--activity", "10"},
       "3447\t114\n"},
      {{"need", "--age", "25", "--weight", "100", "--activity", "1"}, "1200\t40\n"},
      {{"need", "--units", "metric", "--age", "25", "--weight", "45.4", "--activity", "1"},
       "1201\t40\n"},  // 100.09 lb
      {{"bmi", "--weight", "180", "--height", "70"}, "25.83\n"},
      {{"bmi", "--units", "metric", "--weight", "81.6", "--height", "178"}, "25.75\n"},
      {{"bmi", "--weight", "50", "--height", "85"}, "4.866\n"},
      {{"bmi", "--units", "metric", "--weight", "22.7", "--height", "216"}, "4.865\n"},
      {{"bmi", "--weight", "400", "--height", "48"}, "122.1\n"},
      {{"bmi", "--units", "metric", "--weight", "181.4", "--height", "122"}, "121.9\n"},
      {{"plan", "--weight", "180", "lose.kv2"}, kLoseDay},
      {{"plan", "--units", "metric", "--weight", "81.6", "lose.kv2"},
       PlanOutput({"2518", "1", "2020", "14", "LOSE", "0.5", "2.1", "6.4", "77.4"})},
      // Moved into the metric ranges: 22 to 182 kg, 122 to 216 cm.
      {{"bmi", "--units", "metric", "--weight", "500", "--height", "50"}, "122.3\n"},
      {{"bmi", "--units", "metric", "--weight", "-5", "--height", "+900"}, "4.715\n"},
      {{"bmi", "--units", "metric", "--weight", "99999999999999999999", "--height", "122"},
       "122.3\n"},
  });
}

TEST_F(HealthTest, UnitsOfTheSettings) {
  SettingsFile settings(SettingsFile::DefaultPath("kelvora"));
  ASSERT_TRUE(WriteSetting(Setting::Units, 1, settings));
  // The plan dialog's kilograms where they round to its pounds, else its pounds.
  ASSERT_TRUE(WriteSetting(Setting::PlanCurrentWeight, 181, settings));
  // Stored in tenths: 821 is 82.1 kg, or 181.0 lb. That agrees with the 181 pounds stored above,
  // so the plan starts from 82.1 kg.
  ASSERT_TRUE(WriteSetting(Setting::PlanCurrentWeightKg, 821, settings));
  ExpectOutputs({
      {{"bmi", "--weight", "81.6", "--height", "178"}, "25.75\n"},
      {{"bmi", "--units", "us", "--weight", "180", "--height", "70"}, "25.83\n"},
      {{"plan", "lose.kv2"},
       PlanOutput({"2533", "1", "2020", "14", "LOSE", "0.5", "2.2", "6.5", "77.7"})},
  });
  // 200 lb, 90.7 kg.
  ASSERT_TRUE(WriteSetting(Setting::PlanCurrentWeight, 200, settings));
  ExpectOutputs({{{"plan", "lose.kv2"},
                  PlanOutput({"2799", "1", "2020", "14", "LOSE", "0.8", "3.3", "9.9", "84.1"})}});
  // The latest logged weight, 180.5 lb, is 81.9 kg.
  const fs::path log = Dir().parent_path() / "data" / "kelvora" / "weights.txt";
  fs::create_directories(log.parent_path());
  // With a log present neither stored weight is used, in metric units just as in pounds.
  WriteAll(log, "2027-01-05 180.5\n");
  ExpectOutputs({{{"plan", "lose.kv2"},
                  PlanOutput({"2527", "1", "2020", "14", "LOSE", "0.5", "2.2", "6.5", "77.6"})}});

  // The settings are still metric here, so weights without --units are kilograms. They take one
  // decimal at most, with a point and a digit before it; the height is in whole centimetres.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"bmi", "--units", "imperial", "--weight", "180", "--height", "70"},
           {"bmi", "--units", "--weight", "180", "--height", "70"},
           {"bmi", "--weight", "81.65", "--height", "178"},
           {"bmi", "--weight", "81,6", "--height", "178"},
           {"bmi", "--weight", "81.6", "--height", "177.8"},
           {"need", "--age", "40", "--weight", ".5", "--activity", "5"},
       }) {
    const RunResult r = Run(args);
    EXPECT_EQ(r.status, 64) << ArgsText(args);
    EXPECT_EQ(r.out, "") << ArgsText(args);
    EXPECT_NE(r.err.find("Usage: kvtool COMMAND"), std::string::npos) << ArgsText(args) << r.err;
  }
  // The message names the command, the option and the text as typed, and says what form is wanted.
  EXPECT_NE(Run({"bmi", "--weight", "81,6", "--height", "178"})
                .err.find("bmi: not kilograms with at most one decimal for --weight: '81,6'"),
            std::string::npos);
  EXPECT_NE(Run({"bmi", "--units", "imperial", "--weight", "1", "--height", "1"})
                .err.find("bmi: not units: 'imperial' (us or metric)"),
            std::string::npos);
}

// The loss is cut to whole pounds before it is taken from the weight: 50 kcal a day below 2520 is
// 0.9 pounds in 60 days, so the plan stays at 180 although it says LOSE. A plan of nothing but
// zeros must give 0% fat, with no calories to divide by.
TEST_F(HealthTest, PlanOverDayFiles) {
  ExpectOutputs({
      // 400 above maintenance: 7 pounds more after 60 days.
      {{"plan", "gain.kv2"},
       PlanOutput({"2520", "1", "2920", "12", "GAIN", "0.9", "3.8", "11", "187"})},
      // (2020 + 2920) / 2 = 2470 and (32 + 41) / 2 = 36 fat grams.
      {{"plan", "lose.kv2", "gain.kv2"},
       PlanOutput({"2520", "2", "2470", "13", "LOSE", "0.1", "0.5", "1.4", "180"})},
      // The same file twice counts twice.
      {{"plan", "lose.kv2", "lose.kv2"},
       PlanOutput({"2520", "2", "2020", "14", "LOSE", "1.1", "4.7", "14", "171"})},
      // A file that cannot be opened is a day of zeros: 2020 / 2 = 1010.
      {{"plan", "lose.kv2", "missing.kv2"},
       PlanOutput({"2520", "2", "1010", "14", "LOSE", "3.3", "14", "42", "152"})},
      // "--" lets a file name start with a dash.
      {{"plan", "--", "-missing.kv2"},
       PlanOutput({"2520", "1", "0", "0", "LOSE", "5.5", "23", "70", "133"})},
  });
}

TEST_F(HealthTest, PlanRefusesAFileThatIsNoDay) {
  Write("bad.kv2", std::string(5, '\0'));  // cut in the third meal
  // Five bytes replace five, so the length and the place of what follows stay the same and only
  // the name in the file is wrong.
  Write("other.kv2", DayBytes({{0, 34, 1.0f}}).replace(8, 5, "CMeal"));
  const RunResult r = Run({"plan", "lose.kv2", "bad.kv2", "other.kv2"});
  // A file that is there but is no day stops the plan, unlike a missing one, which counts as
  // zeros. Both bad files are named in one run, not just the first.
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "bad.kv2: Unexpected file format.\nother.kv2: Unexpected file format.\n");
}

// What poppler reads of a PDF file, laid out as on the page; pages end in a form feed.
std::string PdfText(const fs::path& pdf) {
  // Takes the full path, as it stands outside the fixture and cannot call Dir().
  return CommandOutput("pdftotext -layout '" + pdf.string() + "' -");
}

// The words of each line of text, blanks of any length between them.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  std::string word;
  // Joins the word to the line with one blank. With no word pending it does nothing, so a run of
  // blanks leaves just one: "LOSE   1.9 lbs." becomes "LOSE 1.9 lbs."
  const auto endWord = [&] {
    if (word.empty()) return;
    line += (line.empty() ? "" : " ") + word;
    word.clear();
  };
  for (char c : text) {
    // A form feed ends a line as a newline does, so the last line of one page does not run into
    // the first of the next.
    if (c == '\n' || c == '\f') {
      endWord();
      // Empty lines are dropped, which makes the result independent of the spacing between
      // paragraphs.
      if (!line.empty()) lines.push_back(line);
      line.clear();
    } else if (c == ' ') {
      endWord();
    } else {
      word += c;
    }
  }
  // A last line without a newline or form feed after it is not included.
  return lines;
}

bool HasLine(const std::vector<std::string>& lines, const std::string& wanted) {
  for (const std::string& line : lines)
    if (line == wanted) return true;
  return false;
}

TEST_F(HealthTest, PlanWritesItsPrintout) {
  const RunResult r = Run({"plan", "--pdf", "plan.pdf", "lose.kv2", "gain.kv2", "lose.kv2"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // The lines as without --pdf: (2020 + 2920 + 2020) / 3 = 2320, 200 below 2520.
  EXPECT_EQ(r.out, PlanOutput({"2520", "3", "2320", "13", "LOSE", "0.4", "1.9", "5.6", "177"}));
  const std::string text = PdfText(Dir() / "plan.pdf");
  // One form feed is one page.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 1) << text;
  const std::vector<std::string> lines = Lines(text);
  // The rows add up the foods of SaveDay. For lose.kv2 that is 19 x 28 + 15 + 14 = 561 g and 19 x
  // 23 + 1 = 438 g of carbohydrate. The rates follow from 200 kcal a day: 200 x 30 / 3200 = 1.9
  // pounds a month, and 3 whole pounds in 60 days leave 177.
  for (const char* line : {
           "Kelvora - Weight Control Plan",
           "File name Weight Calories Protein Carbohydrate Fat",
           "(grams) (calories) (grams) (grams) (grams)",
           "lose.kv2 561 2020 57 438 32",
           "gain.kv2 813 2920 84 645 41",
           "Your current weight: 180 lbs.",
           "Your activity level [1 = sedentary to 10 = strenuous]: 5",
           "Calories required to maintain your weight: 2520 calories a day.",
           "Average daily caloric intake from plan: 2320 calories.",
           "Average fat content of plan: 13%.",
           "With this plan, on average, you will",
           "0.4 lbs. per week.",
           "LOSE 1.9 lbs. per month.",
           "5.6 lbs. per quarter.",
           "In other words, you will weigh 177 lbs. in 60 days.",
       })
    EXPECT_TRUE(HasLine(lines, line)) << line << "\n" << text;
  // HasLine is content with one match, so the file given twice is counted here to show that both
  // rows are printed.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "lose.kv2 561 2020 57 438 32"), 2);
}

TEST_F(HealthTest, PlanPrintoutInMetricUnits) {
  const RunResult r =
      Run({"plan", "--units", "metric", "--weight", "81.6", "--pdf", "plan.pdf", "lose.kv2"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string text = PdfText(Dir() / "plan.pdf");
  const std::vector<std::string> lines = Lines(text);
  // The rows of the days stay in grams and calories; only the weight of the body and its change
  // are in kilograms.
  for (const char* line : {
           "lose.kv2 561 2020 57 438 32",
           "Your current weight: 81.6 kg.",
           "Calories required to maintain your weight: 2518 calories a day.",
           "0.5 kg per week.",
           "LOSE 2.1 kg per month.",
           "6.4 kg per quarter.",
           "In other words, you will weigh 77.4 kg in 60 days.",
       })
    EXPECT_TRUE(HasLine(lines, line)) << line << "\n" << text;
  EXPECT_EQ(text.find("lbs"), std::string::npos) << text;
}

// The printout in another family, on another paper, on its side: the same lines.
TEST_F(HealthTest, PlanPrintoutTakesTheFontAndThePaperAsReportDoes) {
  const RunResult r = Run({"plan", "--pdf", "plan.pdf", "--font", "Liberation Sans", "--paper",
                           "legal", "--landscape", "lose.kv2"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const std::string pdf = (Dir() / "plan.pdf").string();
  // Legal paper is 612 by 1008 points upright, so the larger number in front shows the page on its
  // side.
  EXPECT_NE(CommandOutput("pdfinfo '" + pdf + "'").find("1008 x 612 pts"), std::string::npos);
  const std::string fonts = CommandOutput("pdffonts '" + pdf + "'");
  // The plus sign ends the tag that marks an embedded subset, and the blank ends the name, so
  // LiberationSans-Bold alone would not match.
  EXPECT_NE(fonts.find("+LiberationSans "), std::string::npos) << fonts;
  EXPECT_EQ(fonts.find("LiberationSerif"), std::string::npos) << fonts;
  const std::vector<std::string> lines = Lines(PdfText(Dir() / "plan.pdf"));
  for (const char* line : {"lose.kv2 561 2020 57 438 32", "Your current weight: 180 lbs."})
    EXPECT_TRUE(HasLine(lines, line)) << line;
  // A family that is not there is said, as report says it.
  const RunResult missing =
      Run({"plan", "--pdf", "other.pdf", "--font", "No Such Face", "lose.kv2"});
  // An unknown family is a warning and not a failure: the printout is made with another one. Which
  // one depends on the fonts installed, so only the start of the message is compared.
  EXPECT_EQ(missing.status, 0);
  EXPECT_EQ(missing.err.rfind("kvtool: plan: no font family 'No Such Face', using ", 0), 0u)
      << missing.err;
}

TEST_F(HealthTest, LongPlanGoesOnOverPages) {
  std::vector<std::string> args{"plan", "--pdf=long.pdf", "--weight", "200"};
  constexpr int kDays = 120;
  // Files that are there and files that are missing take turns, 60 rows of each, so both kinds
  // have to carry on over the page break.
  for (int i = 0; i < kDays; ++i) args.push_back(i % 2 == 0 ? "gain.kv2" : "missing.kv2");
  const RunResult r = Run(args);
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string text = PdfText(Dir() / "long.pdf");
  EXPECT_GE(std::count(text.begin(), text.end(), '\f'), 2);
  const std::vector<std::string> lines = Lines(text);
  // Exact counts show that no row is lost or repeated where a new page begins.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "gain.kv2 813 2920 84 645 41"), kDays / 2);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "missing.kv2 0 0 0 0 0"), kDays / 2);
  // The summary stands once in the printout and not on each page.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Your current weight: 200 lbs."), 1);
}

TEST_F(HealthTest, PlanPrintoutThatCannotBeWritten) {
  // The first path has folders that do not exist, the second uses a day file as if it were a
  // folder.
  for (const std::string out : {"no/such/folder/plan.pdf", "gain.kv2/plan.pdf"}) {
    const RunResult r = Run({"plan", "--pdf", out, "lose.kv2"});
    EXPECT_EQ(r.status, 2) << out;
    // The plan itself could be worked out, yet no figures appear when the printout fails.
    EXPECT_EQ(r.out, "") << out;
    EXPECT_EQ(r.err.rfind(out, 0), 0u) << r.err;
  }
  const RunResult r = Run({"plan", "--pdf", "no/such/folder/plan.pdf", "lose.kv2"});
  EXPECT_EQ(r.err, "no/such/folder/plan.pdf" + kNotFoundMessage);
  // The missing folder must not be made on the way.
  EXPECT_FALSE(Exists("no"));
  // A file that is no day spoils the plan before anything is written.
  Write("bad.kv2", std::string(5, '\0'));
  const RunResult bad = Run({"plan", "--pdf", "plan.pdf", "lose.kv2", "bad.kv2"});
  EXPECT_EQ(bad.status, 2);
  // The day files are read before the PDF file is opened, so a bad one leaves no empty or
  // half-written printout.
  EXPECT_FALSE(Exists("plan.pdf"));
}

}  // namespace
}  // namespace kelvora::cli::test
