// kvtool's commands on day files: show, totals, export, add, remove, and their file errors.
#include <gtest/gtest.h>
#include <unistd.h>

#include <set>
#include <string>
#include <vector>

#include "KvtoolRunner.h"

namespace kelvora::cli::test {
namespace {

// BREAKFAST: beer and 2.5 butter pats; DINNER: a butter pat; SNACK - Evening: a personal food
// that no userfood.txt line names any more.
const std::string kDay = DayBytes({{0, 34, 1.0f}, {0, 161, 2.5f}, {4, 161, 1.0f}, {5, 1005, 2.0f}});
// The count constructor is needed here: a literal made of zero bytes would end at its first one
// and give an empty string. The remove tests compare against these bytes too, so a day whose last
// entry is removed has to be saved as exactly this.
const std::string kEmptyDay(12, '\0');

// Expected output of show for kDay. Values are cut to whole numbers, not rounded: one butter pat
// is 5, 35 and 4 in weight, calories and fat, so 2.5 pats are 12.5, 87.5 and 10, shown as 12, 87
// and 10. Whole amounts keep their point ("1."). A code without a food still gets its line, with a
// weight of 1 per unit and zeros for the rest.
const std::string kDayShown =
    "BREAKFAST\n"
    "34\t1.\tBeer, light (12 fl oz)\t355\t95\t1\t5\t0\n"
    "161\t2.5\tButter, pat (1 pat)\t12\t87\t0\t0\t10\n"
    "DINNER\n"
    "161\t1.\tButter, pat (1 pat)\t5\t35\t0\t0\t4\n"
    "SNACK - Evening\n"
    "1005\t2.\tFood has been deleted from personal database!\t2\t0\t0\t0\t0\n";

// Unlike show, totals with meals gives a row to all six meals, in index order, including the empty
// ones. Breakfast is 355 + 12 = 367 in weight and 95 + 87 = 182 in calories. Together the rows add
// up to the day's own row: 367 + 5 + 2 = 374, 182 + 35 = 217 and 10 + 4 = 14.
const std::string kDayMeals =
    "day.kv2\tBREAKFAST\t367\t182\t1\t5\t10\n"
    "day.kv2\tSNACK - Morning\t0\t0\t0\t0\t0\n"
    "day.kv2\tLUNCH\t0\t0\t0\t0\t0\n"
    "day.kv2\tSNACK - Afternoon\t0\t0\t0\t0\t0\n"
    "day.kv2\tDINNER\t5\t35\t0\t0\t4\n"
    "day.kv2\tSNACK - Evening\t2\t0\t0\t0\t0\n";

// A command line and the exact standard output it must give. Status and error text are not part of
// it, so both the successful runs and the missing-file runs can use it.
struct OutputCase {
  std::vector<std::string> args;
  std::string out;
};

// Starts every test with two day files in the test folder, one with entries and one without. Tests
// that compare Names() list both files, so a further file written in SetUp would have to be added
// to those sets.
class DayTest : public KvtoolTest {
 protected:
  // An override replaces the base version, so KvtoolTest::SetUp has to be called by hand, and
  // before the first Write.
  void SetUp() override {
    KvtoolTest::SetUp();
    Write("day.kv2", kDay);
    Write("empty.kv2", kEmptyDay);
  }

  // For commands that must succeed: status 0, nothing on standard error and exactly the given
  // output. The cases run in order in the same folder, and a failed one does not stop those after
  // it, so ArgsText names the command in each message.
  void ExpectOutputs(const std::vector<OutputCase>& cases) {
    for (const OutputCase& c : cases) {
      const RunResult r = Run(c.args);
      EXPECT_EQ(r.status, 0) << ArgsText(c.args) << r.err;
      EXPECT_EQ(r.err, "") << ArgsText(c.args);
      EXPECT_EQ(r.out, c.out) << ArgsText(c.args);
    }
  }
};

// A day without entries prints nothing at all, not even a heading, and still counts as success.
TEST_F(DayTest, ShowListsTheMealsThatHaveEntries) {
  ExpectOutputs({
      {{"show", "day.kv2"}, kDayShown},
      {{"show", "empty.kv2"}, ""},
  });
}

// The same figures in each format. Text output has no heading line, while CSV has one whose
// columns depend on the options: the meal column is there only with --meals.
TEST_F(DayTest, TotalsPerDayAndPerMeal) {
  ExpectOutputs({
      {{"totals", "day.kv2", "empty.kv2"},
       "day.kv2\t374\t217\t1\t5\t14\nempty.kv2\t0\t0\t0\t0\t0\n"},
      {{"totals", "--meals", "day.kv2"}, "day.kv2\t374\t217\t1\t5\t14\n" + kDayMeals},
      {{"totals", "--csv", "day.kv2", "empty.kv2"},
       "path,weight,calories,protein,carbohydrate,fat\n"
       "day.kv2,374,217,1,5,14\n"
       "empty.kv2,0,0,0,0,0\n"},
      // Options may follow the files; the day's row keeps the column count with an empty meal.
      {{"totals", "day.kv2", "--csv", "--meals"},
       "path,meal,weight,calories,protein,carbohydrate,fat\n"
       "day.kv2,,374,217,1,5,14\n"
       "day.kv2,BREAKFAST,367,182,1,5,10\n"
       "day.kv2,SNACK - Morning,0,0,0,0,0\n"
       "day.kv2,LUNCH,0,0,0,0,0\n"
       "day.kv2,SNACK - Afternoon,0,0,0,0,0\n"
       "day.kv2,DINNER,5,35,0,0,4\n"
       "day.kv2,SNACK - Evening,2,0,0,0,0\n"},
  });
}

// Amounts are written as plain numbers here, "1" where show gives "1.", so other programs can read
// them. CSV quotes just the fields that need it: the beer's name holds a comma, the text for the
// deleted food does not. For an empty day JSON is still a complete array and CSV still has its
// heading.
TEST_F(DayTest, ExportWritesOneRecordPerEntry) {
  ExpectOutputs({
      {{"export", "day.kv2", "empty.kv2"},
       "day.kv2\tBREAKFAST\t34\tBeer, light (12 fl oz)\t1\t355\t95\t1\t5\t0\n"
       "day.kv2\tBREAKFAST\t161\tButter, pat (1 pat)\t2.5\t12\t87\t0\t0\t10\n"
       "day.kv2\tDINNER\t161\tButter, pat (1 pat)\t1\t5\t35\t0\t0\t4\n"
       "day.kv2\tSNACK - Evening\t1005\tFood has been deleted from personal "
       "database!\t2\t2\t0\t0\t0\t0\n"},
      {{"export", "--csv", "day.kv2"},
       "path,meal,code,food,amount,weight,calories,protein,carbohydrate,fat\n"
       "day.kv2,BREAKFAST,34,\"Beer, light (12 fl oz)\",1,355,95,1,5,0\n"
       "day.kv2,BREAKFAST,161,\"Butter, pat (1 pat)\",2.5,12,87,0,0,10\n"
       "day.kv2,DINNER,161,\"Butter, pat (1 pat)\",1,5,35,0,0,4\n"
       "day.kv2,SNACK - Evening,1005,Food has been deleted from personal database!,2,2,0,0,0,0\n"},
      {{"export", "--json", "day.kv2"},
       "[\n"
       "  {\"path\": \"day.kv2\", \"meal\": \"BREAKFAST\", \"code\": 34, \"food\": \"Beer, light "
       "(12 fl oz)\", "
       "\"amount\": 1, \"weight\": 355, \"calories\": 95, \"protein\": 1, \"carbohydrate\": 5, "
       "\"fat\": 0},\n"
       "  {\"path\": \"day.kv2\", \"meal\": \"BREAKFAST\", \"code\": 161, \"food\": \"Butter, pat "
       "(1 pat)\", "
       "\"amount\": 2.5, \"weight\": 12, \"calories\": 87, \"protein\": 0, \"carbohydrate\": 0, "
       "\"fat\": 10},\n"
       "  {\"path\": \"day.kv2\", \"meal\": \"DINNER\", \"code\": 161, \"food\": \"Butter, pat (1 "
       "pat)\", "
       "\"amount\": 1, \"weight\": 5, \"calories\": 35, \"protein\": 0, \"carbohydrate\": 0, "
       "\"fat\": 4},\n"
       "  {\"path\": \"day.kv2\", \"meal\": \"SNACK - Evening\", \"code\": 1005, "
       "\"food\": \"Food has been deleted from personal database!\", "
       "\"amount\": 2, \"weight\": 2, \"calories\": 0, \"protein\": 0, \"carbohydrate\": 0, "
       "\"fat\": 0}\n"
       "]\n"},
      {{"export", "--json", "empty.kv2"}, "[]\n"},
      {{"export", "--csv", "empty.kv2"},
       "path,meal,code,food,amount,weight,calories,protein,carbohydrate,fat\n"},
  });
}

// A personal food name with a comma and an apostrophe, in a day whose path holds a double quote
// and a comma: CSV quotes both fields, JSON escapes the quote.
TEST_F(DayTest, ExportQuotesPersonalNamesAndPaths) {
  // The first line of userfood.txt gets the code 1000. Two spoonfuls in meal 2, which is LUNCH,
  // double its values: weight 40, calories 100, carbohydrate 26.
  Write("userfood.txt", "\"Mum's jam, apricot (1 tbsp)\",20,50,0,13,0\n");
  const std::string path = "my \"best\", day.kv2";
  Write(path, DayBytes({{2, 1000, 2.0f}}));
  // Plain text export leaves the quotes and the comma in the path as they are, because its columns
  // are separated by tabs.
  ExpectOutputs({
      {{"export", "--csv", path},
       "path,meal,code,food,amount,weight,calories,protein,carbohydrate,fat\n"
       "\"my \"\"best\"\", day.kv2\",LUNCH,1000,\"Mum's jam, apricot (1 tbsp)\",2,40,100,0,26,0\n"},
      {{"export", "--json", path},
       "[\n"
       "  {\"path\": \"my \\\"best\\\", day.kv2\", \"meal\": \"LUNCH\", \"code\": 1000, "
       "\"food\": \"Mum's jam, apricot (1 tbsp)\", \"amount\": 2, \"weight\": 40, \"calories\": "
       "100, "
       "\"protein\": 0, \"carbohydrate\": 26, \"fat\": 0}\n"
       "]\n"},
      {{"export", path},
       "my \"best\", day.kv2\tLUNCH\t1000\tMum's jam, apricot (1 tbsp)\t2\t40\t100\t0\t26\t0\n"},
      {{"totals", "--csv", path},
       "path,weight,calories,protein,carbohydrate,fat\n\"my \"\"best\"\", "
       "day.kv2\",40,100,0,26,0\n"},
  });
}

// A name reads alike in every output: a personal food line in Windows-1252 comes out in UTF-8
// as one in UTF-8 does, and a path in another character set is decoded as a personal food is.
// JSON stays valid for any name: control characters and backslashes are escaped. Text output,
// which goes to terminals, escapes control characters too (an ESC sequence, a C1 control, a
// tab that would add a column).
TEST_F(DayTest, NamesReadAlikeAndAreEscapedInJsonAndInText) {
  // The character set is decided for each line by itself: the first is valid UTF-8 and keeps its
  // è, the second holds the lone bytes E9 and 92 and is read as Windows-1252. If the file were
  // judged as a whole, the second line would spoil the è of the first.
  Write("userfood.txt",
        "\"Tab\there \\ back\x01 \x1b[2J\x7f\xC2\x9B Cr\xC3\xA8me (1 cup)\",100,200,3,4,5\n"
        "\"Caf\xE9 au lait \x92s (1 cup)\",240,120,8,12,4\n");
  // The file is created and opened under these raw bytes; only the path that is printed is decoded
  // to UTF-8.
  const std::string path = "d\xE9j\xE0.kv2";
  Write(path, DayBytes({{0, 1000, 1.0f}, {0, 1001, 1.0f}}));
  const std::string cafe = "Caf\xC3\xA9 au lait \xE2\x80\x99s (1 cup)";
  // Searched for in parts rather than compared whole. In JSON the C1 control U+009B stays as its
  // two UTF-8 bytes, while the other controls, DEL included, are escaped.
  const RunResult json = Run({"export", "--json", path});
  EXPECT_EQ(json.status, 0);
  for (const std::string& expected :
       {std::string("\"food\": \"Tab\\there \\\\ back\\u0001 \\u001b[2J\\u007f\xC2\x9B "
                    "Cr\xC3\xA8me (1 cup)\""),
        "\"food\": \"" + cafe + "\"", std::string("\"path\": \"d\xC3\xA9j\xC3\xA0.kv2\"")})
    EXPECT_NE(json.out.find(expected), std::string::npos) << expected << "\n" << json.out;

  const std::string name = "Tab\\there \\\\ back\\x01 \\x1b[2J\\x7f\\u009b Cr\xC3\xA8me (1 cup)";
  const std::string shownPath = "d\xC3\xA9j\xC3\xA0.kv2";
  // Both entries have the amount 1, so the values in show and export are those of the food lines
  // themselves.
  const std::string values = "\t100\t200\t3\t4\t5\n";
  const std::string cafeValues = "\t240\t120\t8\t12\t4\n";
  // The search for "café" is given in UTF-8 and in lower case, and still has to find a name stored
  // in Windows-1252 with a capital C.
  ExpectOutputs({
      {{"food", "1000"}, "1000;" + name + values},
      {{"food", "1001"}, "1001;" + cafe + cafeValues},
      {{"search", "back"}, "1000;" + name + "\n"},
      {{"search", "caf\xC3\xA9"}, "1001;" + cafe + "\n"},
      {{"show", path}, "BREAKFAST\n1000\t1.\t" + name + values + "1001\t1.\t" + cafe + cafeValues},
      {{"export", path},
       shownPath + "\tBREAKFAST\t1000\t" + name + "\t1" + values + shownPath +
           "\tBREAKFAST\t1001\t" + cafe + "\t1" + cafeValues},
  });
}

// Meals are given by name in any case or by index, and the first add creates the file. Each step
// builds on the file the step before it left, so the order of the commands matters.
TEST_F(DayTest, AddShowTotalsRemoveRoundTrip) {
  ASSERT_EQ(Run({"add", "new.kv2", "breakfast", "34"}).status, 0);
  const RunResult second = Run({"add", "new.kv2", "0", "161", "2.5"});
  EXPECT_EQ(second.status, 0);
  // A successful edit is silent on both streams.
  EXPECT_EQ(second.out + second.err, "");
  // The file is the program's own bytes for this day.
  EXPECT_EQ(Read("new.kv2"), kExampleDay);

  // Three spoons of yeast add 24 in weight and 75 in calories, so the day's totals go from 367 and
  // 182 to 391 and 257.
  ASSERT_EQ(Run({"add", "new.kv2", "snack - EVENING", "907", "3"}).status, 0);
  ExpectOutputs({
      {{"show", "new.kv2"},
       "BREAKFAST\n"
       "34\t1.\tBeer, light (12 fl oz)\t355\t95\t1\t5\t0\n"
       "161\t2.5\tButter, pat (1 pat)\t12\t87\t0\t0\t10\n"
       "SNACK - Evening\n"
       "907\t3.\tYeast, brewer's, dry (1 tbsp)\t24\t75\t9\t9\t0\n"},
      {{"totals", "new.kv2"}, "new.kv2\t391\t257\t10\t14\t10\n"},
  });

  // The index counts from 0 within the meal, and later entries move up. With the beer at 0 gone,
  // the butter takes its place, which is why a second removal of breakfast 0 further down removes
  // the butter. The totals left are 12 + 24 = 36 and 87 + 75 = 162.
  ASSERT_EQ(Run({"remove", "new.kv2", "BREAKFAST", "0"}).status, 0);
  ExpectOutputs({
      {{"show", "new.kv2"},
       "BREAKFAST\n"
       "161\t2.5\tButter, pat (1 pat)\t12\t87\t0\t0\t10\n"
       "SNACK - Evening\n"
       "907\t3.\tYeast, brewer's, dry (1 tbsp)\t24\t75\t9\t9\t0\n"},
      {{"totals", "new.kv2"}, "new.kv2\t36\t162\t9\t9\t10\n"},
  });
  // With the last entry gone the file stays, as an empty day, and is not deleted.
  ASSERT_EQ(Run({"remove", "new.kv2", "5", "0"}).status, 0);
  ASSERT_EQ(Run({"remove", "new.kv2", "breakfast", "0"}).status, 0);
  EXPECT_EQ(Read("new.kv2"), kEmptyDay);
}

// Amounts end up between 0.1 and 100. Zero and negative ones become 1 instead of the lower limit,
// while a small positive one such as 0.05 is raised to 0.1. 1e-60 and 1e60 lie outside the range
// of a float: the first must not be taken for zero, which would give 1, and the second has to end
// at 100.
TEST_F(DayTest, AddLimitsTheAmountAsTheAmountBoxDoes) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"0", "1."},     {"-3", "1."},     {"0.05", "0.1"}, {"0.1", "0.1"},     {"1e-60", "0.1"},
      {".5", "0.5"},   {"2.5", "2.5"},   {"+2", "2."},    {"99.5", "99.5"},   {"100", "100."},
      {"250", "100."}, {"1e60", "100."}, {"5.", "5."},    {"1.25E1", "12.5"},
  };
  // A new file for each amount, so that show lists a single entry.
  int n = 0;
  for (const auto& [amount, shown] : cases) {
    const std::string file = "a" + std::to_string(n++) + ".kv2";
    const RunResult added = Run({"add", file, "0", "161", amount});
    ASSERT_EQ(added.status, 0) << amount << added.err;
    const std::string out = Run({"show", file}).out;
    // Keeps the output up to and including its second tab, that is the meal, the code and the
    // amount, as in "BREAKFAST\n161\t2.5\t". The values behind it vary with the amount and are not
    // checked here.
    EXPECT_EQ(out.substr(0, out.find('\t', out.find('\t') + 1) + 1),
              "BREAKFAST\n161\t" + shown + "\t")
        << amount << " -> " << out;
  }
  // Without an amount, add takes 1.
  ASSERT_EQ(Run({"add", "default.kv2", "0", "161"}).status, 0);
  EXPECT_EQ(Run({"show", "default.kv2"}).out,
            "BREAKFAST\n161\t1.\tButter, pat (1 pat)\t5\t35\t0\t0\t4\n");
}

// 907 is a food in the round trip above, and 908 is refused. 1000 is refused as well as long as no
// userfood.txt gives it a name. The check comes before any writing, so a refused add does not
// create the day file.
TEST_F(DayTest, AddRefusesCodesThatNameNoFood) {
  for (const char* code : {"908", "999", "1000", "65535"}) {
    const RunResult r = Run({"add", "new.kv2", "0", code});
    EXPECT_EQ(r.status, 1) << code;
    EXPECT_EQ(r.err, std::string("kvtool: no food has the code ") + code + "\n");
  }
  EXPECT_FALSE(Exists("new.kv2"));

  // One personal line makes 1000 valid but not 1001. The refused second add leaves the lunch with
  // the oat cake alone.
  Write("userfood.txt", "\"Oat cake (1 piece)\",30,120,3,18,4\n");
  EXPECT_EQ(Run({"add", "new.kv2", "lunch", "1000"}).status, 0);
  EXPECT_EQ(Run({"add", "new.kv2", "lunch", "1001"}).status, 1);
  EXPECT_EQ(Run({"show", "new.kv2"}).out,
            "LUNCH\n1000\t1.\tOat cake (1 piece)\t30\t120\t3\t18\t4\n");
}

// Breakfast holds two entries, so 2 is the first index out of range. An empty meal gets its own
// wording, as there is no range to name.
TEST_F(DayTest, RemoveRefusesAnIndexOutOfRange) {
  const RunResult beyond = Run({"remove", "day.kv2", "0", "2"});
  EXPECT_EQ(beyond.status, 1);
  EXPECT_EQ(beyond.err, "kvtool: day.kv2: BREAKFAST has no entry 2 (its entries are 0 to 1)\n");
  // Too large for any built-in integer type: it has to be refused like any other index out of
  // range and must not wrap round to an entry that exists.
  const RunResult huge = Run({"remove", "day.kv2", "0", "123456789012345678901234567890"});
  EXPECT_EQ(huge.status, 1);
  const RunResult empty = Run({"remove", "day.kv2", "lunch", "0"});
  EXPECT_EQ(empty.status, 1);
  EXPECT_EQ(empty.err, "kvtool: day.kv2: LUNCH has no entry 0 (it has no entries)\n");
  EXPECT_EQ(Read("day.kv2"), kDay);
}

// With --csv and --json the output stays well formed when no file can be read: the heading alone,
// or an empty array. The error goes to standard error only.
TEST_F(DayTest, MissingFileGivesTheOpenMessageAndStatus2) {
  const std::vector<OutputCase> cases = {
      {{"show", "missing.kv2"}, ""},
      {{"totals", "missing.kv2"}, ""},
      {{"totals", "--csv", "missing.kv2"}, "path,weight,calories,protein,carbohydrate,fat\n"},
      {{"export", "missing.kv2"}, ""},
      {{"export", "--json", "missing.kv2"}, "[]\n"},
      {{"remove", "missing.kv2", "0", "0"}, ""},
  };
  for (const OutputCase& c : cases) {
    const RunResult r = Run(c.args);
    EXPECT_EQ(r.status, 2) << ArgsText(c.args);
    EXPECT_EQ(r.out, c.out) << ArgsText(c.args);
    EXPECT_EQ(r.err, "missing.kv2" + kNotFoundMessage) << ArgsText(c.args);
  }
  // Unlike add, remove does not create a day that is not there.
  EXPECT_FALSE(Exists("missing.kv2"));
  EXPECT_EQ(Run({"show", "no/such/day.kv2"}).err, "no/such/day.kv2" + kNotFoundMessage);
}

// The missing file stands in the middle, so a success after it must neither be skipped nor set the
// status back to 0.
TEST_F(DayTest, OtherFilesGoOnWhenOneFails) {
  const RunResult r = Run({"totals", "day.kv2", "missing.kv2", "empty.kv2"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "day.kv2\t374\t217\t1\t5\t14\nempty.kv2\t0\t0\t0\t0\t0\n");
  EXPECT_EQ(r.err, "missing.kv2" + kNotFoundMessage);
}

// Each broken file is a valid day with one thing spoiled or cut off, apart from the last, which is
// built by hand. Reading has to stop without any partial output, and the message does not name the
// file.
TEST_F(DayTest, CorruptFileIsAnUnexpectedFormat) {
  std::string otherClass = kExampleDay;
  // Five bytes are replaced by five, so the length and all later offsets stay the same and only
  // the name differs.
  otherClass.replace(8, 5, "CMeal");
  std::string schema1 = kExampleDay;
  schema1[4] = '\x01';
  const std::vector<std::string> corrupt = {
      kExampleDay.substr(0, 36),
      kExampleDay.substr(0, 10),
      otherClass,
      schema1,
      std::string("\x01\x00\x00\x00", 4) +
          std::string(10, '\0'),  // no object where an entry belongs
  };
  for (std::size_t i = 0; i < corrupt.size(); ++i) {
    Write("bad.kv2", corrupt[i]);
    // The first element spells out its type because the list's element type is deduced from it;
    // the bare braces after it are converted to that type. The add matters most here, as it is the
    // command that would write the file back.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"show", "bad.kv2"},
                                                 {"totals", "bad.kv2"},
                                                 {"add", "bad.kv2", "0", "34"}}) {
      const RunResult r = Run(args);
      EXPECT_EQ(r.status, 2) << i << ArgsText(args);
      EXPECT_EQ(r.out, "") << i << ArgsText(args);
      EXPECT_EQ(r.err, "Unexpected file format.\n") << i << ArgsText(args);
    }
    // A day that cannot be read is never replaced.
    EXPECT_EQ(Read("bad.kv2"), corrupt[i]) << i;
  }
}

// The folder of the new day does not exist. Add accepts a missing file, but it cannot make one
// there, and it gives the same message as reading a missing day.
TEST_F(DayTest, FailedSaveGivesTheSaveMessageAndStatus2) {
  const RunResult r = Run({"add", "no/such/day.kv2", "0", "34"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "no/such/day.kv2" + kNotFoundMessage);
}

// A folder the user may not write, holding a day the user may: the message says what stands
// in the way. Run as another user, as root may write anywhere.
TEST_F(DayTest, ReadOnlyFolderKeepsTheDay) {
  // When the tests already run as an ordinary user, the default options will do. As root, the
  // command runs as kNobody, which needs a test folder that others can reach; if OpenToOthers
  // gives a reason why not, the test is skipped.
  RunOptions options;
  if (geteuid() == 0) {
    if (const std::string why = OpenToOthers(); !why.empty()) GTEST_SKIP() << why;
    fs::permissions(Dir() / "day.kv2", fs::perms::all);
    options.user = kNobody;
  }
  // Replaces the folder's permissions with read and search only. The day can still be opened and
  // read, so the failure comes from saving, which has to create a file in the folder.
  fs::permissions(Dir(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                             fs::perms::others_exec);
  const RunResult r = Run({"add", "day.kv2", "0", "34"}, options);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "Cannot save day.kv2: saving needs permission to create files in its folder.\n");
  EXPECT_EQ(Read("day.kv2"), kDay);
}

// A neighbour's links in a shared sticky folder (as /tmp) do not make kvtool write where they
// point: neither a PDF over the user's file nor a day through a link to no file yet. The
// user's own link is followed.
TEST_F(DayTest, ANeighboursLinkInASharedFolderIsNotFollowed) {
  if (geteuid() != 0) GTEST_SKIP() << "making another user's links needs root";
  // A third user, neither root nor the one kvtool runs as. The folder shared stays with root, so
  // the neighbour's links belong neither to the user nor to the folder's owner.
  constexpr uid_t kNeighbour = kNobody - 1;
  if (const std::string why = OpenToOthers(); !why.empty()) GTEST_SKIP() << why;
  ASSERT_EQ(chown(Dir().c_str(), kNobody, kNobody), 0);
  const fs::path home = Dir() / "home";
  const fs::path shared = Dir() / "shared";
  fs::create_directory(home);
  fs::create_directory(shared);
  ASSERT_EQ(chown(home.c_str(), kNobody, kNobody), 0);
  fs::permissions(shared, fs::perms::all | fs::perms::sticky_bit);
  // Given to the user, so that file permissions alone would allow writing through the link. The
  // refusal must therefore come from who owns the link.
  Write("home/.bashrc", "alias ll='ls -l'\n");
  ASSERT_EQ(chown((home / ".bashrc").c_str(), kNobody, kNobody), 0);
  // Uses lchown, which changes the link itself. chown would follow it and change the owner of the
  // target, or fail where the target does not exist.
  const auto plant = [&](const fs::path& target, const std::string& name, uid_t owner) {
    fs::create_symlink(target, shared / name);
    ASSERT_EQ(lchown((shared / name).c_str(), owner, owner), 0);
  };
  plant(home / ".bashrc", "report.pdf", kNeighbour);
  plant(home / "made.kv2", "mon.kv2", kNeighbour);
  plant(home / "mine.pdf", "mine.pdf", kNobody);

  const RunOptions asUser{.user = kNobody};
  RunResult r = Run({"report", "day.kv2", "-o", "shared/report.pdf"}, asUser);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "Invalid filename.\n");
  r = Run({"add", "shared/mon.kv2", "0", "34"}, asUser);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "Invalid filename.\n");
  EXPECT_EQ(Read("home/.bashrc"), "alias ll='ls -l'\n");
  EXPECT_FALSE(Exists("home/made.kv2"));
  // Nothing is left behind in the test folder by the refused commands, and the day made there
  // before is still in place.
  EXPECT_EQ(Names(), (std::set<std::string>{"day.kv2", "empty.kv2", "home", "shared"}));

  // The target of the user's own link does not exist yet, so the report has to create it in home.
  r = Run({"report", "day.kv2", "-o", "shared/mine.pdf"}, asUser);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Read("home/mine.pdf").substr(0, 5), "%PDF-");
}

// A file size limit below the new file's size: the disk-full message and status 2 instead of
// the end by SIGXFSZ, the day as it was and nothing left beside it.
TEST_F(DayTest, FileSizeLimitIsADiskFull) {
  const std::string big = DayBytes(std::vector<DayEntry>(30, DayEntry{0, 161, 1.0f}));
  // Makes sure of the premise: a day no larger than the limit used below would be saved without
  // trouble and test nothing.
  ASSERT_GT(big.size(), 200u);
  Write("big.kv2", big);
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"add", "big.kv2", "0", "34"}, {"remove", "big.kv2", "0", "0"}}) {
    const RunResult r = Run(args, {.fileSizeLimit = 200});
    EXPECT_EQ(r.status, 2) << ArgsText(args);
    EXPECT_EQ(r.err, "Destination disk drive is full.\n") << ArgsText(args);
    EXPECT_EQ(Read("big.kv2"), big);
    EXPECT_EQ(Names(), (std::set<std::string>{"big.kv2", "day.kv2", "empty.kv2"}));
  }
}

// The links point at each other, so no path leads to a file. Both must still be links afterwards:
// an edit that renamed a new file over a.kv2 would destroy the link and seem to work.
TEST_F(DayTest, EditsThroughALoopOfLinksAreRefused) {
  // The target comes first and is stored as written; a relative one is looked up from the folder
  // that holds the link.
  fs::create_symlink("b.kv2", Dir() / "a.kv2");
  fs::create_symlink("a.kv2", Dir() / "b.kv2");
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"add", "a.kv2", "0", "34"}, {"remove", "b.kv2", "0", "0"}}) {
    const RunResult r = Run(args);
    EXPECT_EQ(r.status, 2) << ArgsText(args);
    EXPECT_EQ(r.err, "Invalid filename.\n") << ArgsText(args);
  }
  EXPECT_EQ(fs::read_symlink(Dir() / "a.kv2"), "b.kv2");
  EXPECT_EQ(fs::read_symlink(Dir() / "b.kv2"), "a.kv2");
  EXPECT_EQ(Names(), (std::set<std::string>{"a.kv2", "b.kv2", "day.kv2", "empty.kv2"}));
}

// The first add creates the missing target, not a file in place of the link, and the remove then
// edits that same target. The link has to survive both.
TEST_F(DayTest, EditsThroughADanglingLinkWriteItsTarget) {
  fs::create_symlink("nowhere.kv2", Dir() / "d.kv2");
  const RunResult added = Run({"add", "d.kv2", "0", "34"});
  EXPECT_EQ(added.status, 0) << added.err;
  EXPECT_EQ(Read("nowhere.kv2"), DayBytes({{0, 34, 1.0f}}));
  ASSERT_EQ(Run({"remove", "d.kv2", "0", "0"}).status, 0);
  EXPECT_EQ(Read("nowhere.kv2"), kEmptyDay);
  EXPECT_EQ(fs::read_symlink(Dir() / "d.kv2"), "nowhere.kv2");
  EXPECT_EQ(Names(), (std::set<std::string>{"d.kv2", "day.kv2", "empty.kv2", "nowhere.kv2"}));
}

// Two adds to one day at the same moment: both entries land, and no lock file stays.
TEST_F(DayTest, ConcurrentAddsKeepEveryEntry) {
  constexpr int kRounds = 25;
  for (int round = 0; round < kRounds; ++round) {
    // Both commands are started before either is waited for, so they can overlap in reading and
    // writing the day. In the first round they also compete to create it.
    const Started first = Start({"add", "race.kv2", "breakfast", "34"});
    const Started second = Start({"add", "race.kv2", "dinner", "161"});
    EXPECT_EQ(Wait(first).status, 0);
    EXPECT_EQ(Wait(second).status, 0);
  }
  const RunResult totals = Run({"totals", "--meals", "race.kv2"});
  // Counts entries by their weight: 25 beers are 25 * 355 = 8875, and 25 pats at dinner are 125.
  // An entry overwritten by the other command would lower one of the sums.
  EXPECT_NE(totals.out.find("race.kv2\tBREAKFAST\t" + std::to_string(kRounds * 355) + "\t"),
            std::string::npos)
      << totals.out;
  EXPECT_NE(totals.out.find("race.kv2\tDINNER\t" + std::to_string(kRounds * 5) + "\t"),
            std::string::npos)
      << totals.out;
  EXPECT_EQ(Names(), (std::set<std::string>{"day.kv2", "empty.kv2", "race.kv2"}));
}

// All the entries are in meal 1 and the add is for the empty meal 0, so the limit of 32764 applies
// to the day as a whole and not to each meal.
TEST_F(DayTest, AddRefusesADayThatHoldsTheMostEntries) {
  const std::string full = DayBytes(std::vector<DayEntry>(32764, DayEntry{1, 37, 1.0f}));
  Write("full.kv2", full);
  const RunResult r = Run({"add", "full.kv2", "0", "34"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "kvtool: full.kv2 already holds 32764 entries, the most a day file can hold\n");
  EXPECT_EQ(Read("full.kv2"), full);
  // One entry fewer and there is room again.
  ASSERT_EQ(Run({"remove", "full.kv2", "1", "0"}).status, 0);
  EXPECT_EQ(Run({"add", "full.kv2", "0", "34"}).status, 0);
}

TEST_F(DayTest, CopyAppendsAMealOrEveryMeal) {
  const std::vector<DayEntry> breakfast = {{0, 34, 1.0f}, {0, 161, 2.5f}};
  // Without a target meal, the entries go into the meal of the same index.
  ASSERT_EQ(Run({"copy", "day.kv2", "breakfast", "one.kv2"}).status, 0);
  EXPECT_EQ(Read("one.kv2"), DayBytes(breakfast));
  // Into another meal, after what it holds.
  const RunResult lunch = Run({"copy", "day.kv2", "0", "one.kv2", "LUNCH"});
  EXPECT_EQ(lunch.status, 0) << lunch.err;
  EXPECT_EQ(lunch.out + lunch.err, "");
  ASSERT_EQ(Run({"copy", "day.kv2", "dinner", "one.kv2", "lunch"}).status, 0);
  EXPECT_EQ(
      Read("one.kv2"),
      DayBytes({{0, 34, 1.0f}, {0, 161, 2.5f}, {2, 34, 1.0f}, {2, 161, 2.5f}, {2, 161, 1.0f}}));
  // Every meal into the same meal: a new file is the same day.
  ASSERT_EQ(Run({"copy", "day.kv2", "all.kv2"}).status, 0);
  EXPECT_EQ(Read("all.kv2"), kDay);
  // Within one file.
  ASSERT_EQ(Run({"copy", "day.kv2", "dinner", "day.kv2", "breakfast"}).status, 0);
  EXPECT_EQ(
      Read("day.kv2"),
      DayBytes({{0, 34, 1.0f}, {0, 161, 2.5f}, {0, 161, 1.0f}, {4, 161, 1.0f}, {5, 1005, 2.0f}}));
  EXPECT_EQ(Names(), (std::set<std::string>{"all.kv2", "day.kv2", "empty.kv2", "one.kv2"}));
}

// The status tells the kinds of refusal apart: 1 for a request that cannot be carried out, 2 for a
// file error and 64 for a wrong command line. In none of these cases may new.kv2 appear.
TEST_F(DayTest, CopyRefusesAndLeavesTheDayAsItWas) {
  const struct {
    std::vector<std::string> args;
    int status;
    std::string err;
  } cases[] = {
      {{"copy", "day.kv2", "lunch", "new.kv2"},
       1,
       "kvtool: copy: day.kv2: LUNCH has no entries to copy\n"},
      {{"copy", "empty.kv2", "new.kv2"}, 1, "kvtool: copy: empty.kv2 has no entries to copy\n"},
      {{"copy", "missing.kv2", "0", "new.kv2"}, 2, "missing.kv2" + kNotFoundMessage},
      {{"copy", "day.kv2", "lunch"},
       64,
       "kvtool: copy: give the day file to copy to after the meal 'lunch'\n"},
      {{"copy", "day.kv2", "tea", "new.kv2"},
       64,
       "kvtool: copy: not a meal: 'tea' (0 to 5 or a meal name)\n"},
      {{"copy", "day.kv2", "0", "new.kv2", "6"},
       64,
       "kvtool: copy: not a meal: '6' (0 to 5 or a meal name)\n"},
      {{"copy", "day.kv2"}, 64, "kvtool: copy: give FROM.kv2 MEAL TO.kv2"},
  };
  for (const auto& c : cases) {
    const RunResult r = Run(c.args);
    EXPECT_EQ(r.status, c.status) << ArgsText(c.args);
    // Only the start of the error text is compared, as long as the expected one, so that a case
    // may give just the beginning of a longer message.
    EXPECT_EQ(r.err.substr(0, c.err.size()), c.err) << ArgsText(c.args);
    EXPECT_EQ(Names(), (std::set<std::string>{"day.kv2", "empty.kv2"})) << ArgsText(c.args);
  }

  // One place is free and breakfast has two entries: 32763 + 2 = 32765, one too many. The copy is
  // all or nothing, so the entry that would fit is not added either.
  const std::string full = DayBytes(std::vector<DayEntry>(32763, DayEntry{1, 37, 1.0f}));
  Write("full.kv2", full);
  const RunResult r = Run({"copy", "day.kv2", "breakfast", "full.kv2"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "kvtool: copy: full.kv2 holds 32763 entries; 2 more would be more than the 32764 a "
            "day file can hold; nothing was copied\n");
  EXPECT_EQ(Read("full.kv2"), full);
  // Dinner has a single entry, which brings the day to exactly 32764, still allowed.
  EXPECT_EQ(Run({"copy", "day.kv2", "dinner", "full.kv2"}).status, 0);
}

// A copy and an add into one day at the same moment: both land.
TEST_F(DayTest, ConcurrentCopiesAndAddsKeepEveryEntry) {
  // Each copied breakfast weighs 355 + 12 = 367, so ten rounds must give 3670, and the ten pats at
  // dinner 50. The exact sums also show that no copy landed with only one of its two entries.
  constexpr int kRounds = 10;
  for (int round = 0; round < kRounds; ++round) {
    const Started copy = Start({"copy", "day.kv2", "breakfast", "race.kv2"});
    const Started add = Start({"add", "race.kv2", "dinner", "161"});
    EXPECT_EQ(Wait(copy).status, 0);
    EXPECT_EQ(Wait(add).status, 0);
  }
  const RunResult totals = Run({"totals", "--meals", "race.kv2"});
  EXPECT_NE(totals.out.find("race.kv2\tBREAKFAST\t" + std::to_string(kRounds * 367) + "\t"),
            std::string::npos)
      << totals.out;
  EXPECT_NE(totals.out.find("race.kv2\tDINNER\t" + std::to_string(kRounds * 5) + "\t"),
            std::string::npos)
      << totals.out;
}

}  // namespace
}  // namespace kelvora::cli::test
