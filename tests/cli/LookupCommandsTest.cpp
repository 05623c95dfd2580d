// kvtool's usage handling and the commands that look up foods: food, groups, group, search.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "KvtoolRunner.h"
#include "food/Foods.h"

namespace kelvora::cli::test {
namespace {

// Runs kvtool as a child process in each test and checks its exit status, standard output and
// standard error. Run does the work: it starts the tool in the fixture's fresh folder, waits, and
// hands back the captured text. Lines and Fields then cut that text at line ends and tabs where a
// test looks at parts of it instead of comparing the whole. A test that needs personal foods or a
// day file must write it into the folder before the run, since kvtool looks there.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    // A tail without a line end fails the test but is still kept, so later checks can show it.
    // Text that ends properly adds no empty last element: "a\nb\n" gives two lines, and empty text
    // gives none.
    if (end == std::string::npos) {
      ADD_FAILURE() << "output does not end with a line end: " << text;
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// Splits at tabs and keeps empty fields, so "a\t\tb" gives three and an empty line gives one. A
// code and name joined by a semicolon stay one field.
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', start);
    // For the last field tab is npos; the huge count this makes is cut by substr to the end of the
    // line.
    fields.push_back(line.substr(start, tab - start));
    if (tab == std::string::npos) return fields;
    start = tab + 1;
  }
}

using LookupTest = KvtoolTest;

TEST_F(LookupTest, HelpGoesToStdoutAndNoCommandIsWrongUsage) {
  const RunResult help = Run({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.err, "");
  // rfind from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(help.out.rfind("Usage: kvtool COMMAND", 0), 0u) << help.out;
  // The blank after the name matters: without it "group" would also be found in the line for
  // "groups".
  for (const char* command : {"food", "groups", "group", "search", "show", "totals", "export",
                              "add", "remove", "import-sr"})
    EXPECT_NE(help.out.find(std::string("  ") + command + " "), std::string::npos) << command;
  for (const std::string& line : Lines(help.out))
    EXPECT_TRUE(line.empty() || line.back() != ' ') << line;

  const RunResult none = Run({});
  EXPECT_EQ(none.status, 64);
  EXPECT_EQ(none.out, "");
  // The whole help text has to appear in the error output, but other text may stand around it.
  EXPECT_NE(none.err.find(help.out), std::string::npos) << none.err;
}

// The packaging and the metadata carry the same number.
TEST_F(LookupTest, VersionIsTheProjectVersion) {
  const RunResult version = Run({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, std::string("kvtool ") + KV_PROJECT_VERSION + "\n");
  EXPECT_EQ(version.err, "");
}

// Wrong usage never touches a file: the day stays as it was and no new day is made.
TEST_F(LookupTest, WrongUsageGivesUsageOnStderrAndStatus64) {
  // An existing, valid day lets the add and remove cases fail on their arguments alone.
  Write("day.kv2", kExampleDay);
  // Several cases sit just past a limit: code 65536 is one more than 16 bits hold, group 29
  // follows the last group, 28, and meal 6 follows the last meal, 5.
  const std::vector<std::vector<std::string>> cases = {
      {"frobnicate"},
      {"food"},
      {"food", "abc"},
      {"food", "65536"},
      {"food", "-1"},
      {"food", "34", "3.4"},
      {"food", " 34"},
      {"groups", "1"},
      {"group"},
      {"group", "29"},
      {"group", "pasta"},
      {"search"},
      {"show"},
      {"show", "day.kv2", "day.kv2"},
      {"totals"},
      {"totals", "--daily", "day.kv2"},
      {"totals", "--meals"},
      {"export", "--csv", "--json", "day.kv2"},
      {"export", "--xml", "day.kv2"},
      {"add", "new.kv2", "0"},
      {"add", "new.kv2", "6", "34"},
      {"add", "new.kv2", "brunch", "34"},
      {"add", "new.kv2", "0", "34x"},
      {"add", "new.kv2", "0", "70000"},
      {"add", "new.kv2", "0", "34", "abc"},
      {"add", "new.kv2", "0", "34", "1,5"},
      {"add", "new.kv2", "0", "34", ""},
      {"add", "new.kv2", "0", "34", "nan"},
      {"add", "new.kv2", "0", "34", "0x10"},
      {"add", "new.kv2", "0", "34", "1", "2"},
      {"add", "day.kv2", "0", "34", "many"},
      {"remove", "day.kv2", "0"},
      {"remove", "day.kv2", "0", "-1"},
      {"remove", "day.kv2", "0", "first"},
      {"remove", "day.kv2", "lunch time", "0"},
  };
  for (const auto& args : cases) {
    const RunResult r = Run(args);
    EXPECT_EQ(r.status, 64) << ArgsText(args);
    // For "food 34 3.4" this means that the good code 34 prints nothing before the bad one is
    // refused.
    EXPECT_EQ(r.out, "") << ArgsText(args);
    EXPECT_EQ(r.err.rfind("kvtool: ", 0), 0u) << ArgsText(args) << r.err;
    EXPECT_NE(r.err.find("Usage: kvtool"), std::string::npos) << ArgsText(args);
  }
  // The runs share one folder, so checking once after the loop covers all the cases.
  EXPECT_EQ(Read("day.kv2"), kExampleDay);
  EXPECT_FALSE(Exists("new.kv2"));
}

TEST_F(LookupTest, FoodPrintsTextAndOnePortion) {
  // "0907" must be read as decimal 907 despite its leading zero. 1000 is the first personal code
  // and 65535 the largest that 16 bits hold.
  const RunResult r = Run({"food", "34", "161", "180", "824", "0907", "1000", "65535"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out,
            "34;Beer, light (12 fl oz)\t355\t95\t1\t5\t0\n"
            "161;Butter, pat (1 pat)\t5\t35\t0\t0\t4\n"
            "180;Corn oil - cup (1 cup)\t218\t1925\t0\t0\t218\n"
            "824;Parsley, freeze dried (1 tbsp)\t0\t0\t0\t0\t0\n"
            "907;Yeast, brewer's, dry (1 tbsp)\t8\t25\t3\t3\t0\n"
            // No userfood.txt here: every personal code is a deleted food.
            "9999;Food has been deleted from personal database!\t1\t0\t0\t0\t0\n"
            "9999;Food has been deleted from personal database!\t1\t0\t0\t0\t0\n");
}

TEST_F(LookupTest, FoodReadsPersonalFoodsFromTheCurrentFolder) {
  // A personal food's code is 1000 plus its line's position from zero. The three lines end in a
  // line feed, in a carriage return and line feed, and in nothing; the last must still be read, as
  // 1002.
  Write("userfood.txt",
        "\"Apple pie (1 slice)\",155,405,3,60,18\n"
        "\"Oat cake (1 piece)\",30,120,3,18,4\r\n"
        "\"Plum jam (1 tbsp)\",20,48,0,13,0");
  // 1003 is one past the last line, so it prints the deleted food, and the status stays 0.
  const RunResult r = Run({"food", "1000", "1002", "1003"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "1000;Apple pie (1 slice)\t155\t405\t3\t60\t18\n"
            "1002;Plum jam (1 tbsp)\t20\t48\t0\t13\t0\n"
            "9999;Food has been deleted from personal database!\t1\t0\t0\t0\t0\n");
}

TEST_F(LookupTest, GroupsListsTheGroupIndex) {
  const RunResult r = Run({"groups"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  const std::vector<std::string> lines = Lines(r.out);
  // Must stop the test on a wrong count, because fixed positions up to 28 are read next.
  ASSERT_EQ(lines.size(), 29u);
  EXPECT_EQ(lines[0], "0\tBREAKFAST CEREALS\t0\t34");
  EXPECT_EQ(lines[19], "19\tVEAL\t617\t2");
  EXPECT_EQ(lines[28], "28\tMISCELLANEOUS ITEMS\t880\t28");
  // The groups follow each other without gaps and cover the 908 built-in codes.
  int next = 0;
  // Each group must start where the sum of the earlier counts ends: group 0 starts at 0 with 34
  // foods, so group 1 must start at 34. The last one gives 880 + 28 = 908.
  for (std::size_t g = 0; g < lines.size(); ++g) {
    const std::vector<std::string> f = Fields(lines[g]);
    ASSERT_EQ(f.size(), 4u) << lines[g];
    EXPECT_EQ(f[0], std::to_string(g));
    EXPECT_FALSE(f[1].empty());
    EXPECT_EQ(f[2], std::to_string(next)) << lines[g];
    next += std::stoi(f[3]);
  }
  EXPECT_EQ(next, 908);
}

TEST_F(LookupTest, GroupListsItsFoodLinesByNumberOrName) {
  const RunResult veal = Run({"group", "19"});
  EXPECT_EQ(veal.status, 0);
  EXPECT_EQ(veal.out, BuiltInFoods().Text(617) + "\n" + BuiltInFoods().Text(618) + "\n");
  // The expected text above comes from the food table itself, so this pins the first code
  // independently.
  EXPECT_EQ(veal.out.rfind("617;", 0), 0u);
  for (const char* name : {"VEAL", "veal", "Veal"})
    EXPECT_EQ(Run({"group", name}).out, veal.out) << name;

  const std::vector<std::string> last = Lines(Run({"group", "28"}).out);
  // Codes 880 to 907 make 28 lines; the check also keeps front and back off an empty list.
  ASSERT_EQ(last.size(), 28u);
  EXPECT_EQ(last.front().rfind("880;", 0), 0u);
  EXPECT_EQ(last.back(), "907;Yeast, brewer's, dry (1 tbsp)");
}

TEST_F(LookupTest, SearchFindsBuiltInFoodsThenPersonalFoodsInAnyCase) {
  Write("userfood.txt",
        "\"Oat cake (1 piece)\",30,120,3,18,4\n"
        "\"Beer, homebrew (1 pint)\",473,180,2,15,0\n"
        "\"Ginger BEER (1 can)\",330,120,0,30,0\n");
  const RunResult r = Run({"search", "bEEr"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  const std::vector<std::string> lines = Lines(r.out);
  // At least one built-in and two personal matches are needed, which also makes the index size - 2
  // valid.
  ASSERT_GE(lines.size(), 3u);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "34;Beer, light (12 fl oz)"), lines.end());
  EXPECT_EQ(lines[lines.size() - 2], "1001;Beer, homebrew (1 pint)");
  EXPECT_EQ(lines.back(), "1002;Ginger BEER (1 can)");
  // Codes must rise strictly, which rules out duplicates too. Starting at -1 lets code 0 pass.
  int previous = -1;
  for (const std::string& line : lines) {
    // stoi stops at the semicolon, so "34;Beer, light (12 fl oz)" gives 34.
    const int code = std::stoi(line);
    EXPECT_GT(code, previous) << line;
    previous = code;
    std::string name = line.substr(line.find(';') + 1);
    // tolower is undefined for negative values other than EOF, hence the cast to unsigned char
    // first.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_NE(name.find("beer"), std::string::npos) << line;
  }
  // Several words are one search text.
  EXPECT_EQ(Run({"search", "BEER,", "LIGHT"}).out.find("34;Beer, light (12 fl oz)\n"), 0u);
}

// Letters beyond ASCII compare in any case too, however their accents are written, whatever
// the locale kvtool runs in; names come out in UTF-8, also those of a Windows-1252 line.
TEST_F(LookupTest, SearchFoldsTheCaseOfEveryLetter) {
  // Literals are split after some escapes because a following "c" or "e" would be read as another
  // hex digit. In the third line the lone byte C4 before "p" is not valid UTF-8, so that line
  // alone is taken as Windows-1252 and its name comes out with C3 84.
  Write("userfood.txt",
        "\"\xC3\x84pfel (1 St\xC3\xBC"
        "ck)\",150,80,0,20,0\n"  // Äpfel (1 Stück)
        "\"CR\xC3\x88ME br\xC3\xBBL\xC3\xA9"
        "e (1 cup)\",150,300,5,30,18\n"
        "\"\xC4pfelmus (1 cup)\",250,170,0,45,0\n");  // Windows-1252
  // The first three cases spell one word in lower case, in capitals and with a combining accent,
  // and expect the same two foods. The last passes two arguments, which must match as one text
  // with a blank between. Names print in the case the file gives them.
  const struct {
    std::vector<std::string> args;
    std::string out;
  } cases[] = {
      {{"search", "\xC3\xA4pfel"},
       "1000;\xC3\x84pfel (1 St\xC3\xBC"
       "ck)\n1002;\xC3\x84pfelmus (1 cup)\n"},
      {{"search", "\xC3\x84PFEL"},
       "1000;\xC3\x84pfel (1 St\xC3\xBC"
       "ck)\n1002;\xC3\x84pfelmus (1 cup)\n"},
      {{"search", "A\xCC\x88PFEL"},  // Ä with a combining diaeresis
       "1000;\xC3\x84pfel (1 St\xC3\xBC"
       "ck)\n1002;\xC3\x84pfelmus (1 cup)\n"},
      {{"search", "cr\xC3\xA8me"},
       "1001;CR\xC3\x88ME br\xC3\xBBL\xC3\xA9"
       "e (1 cup)\n"},
      {{"search", "CR\xC3\x88ME",
        "BR\xC3\x9Bl\xC3\x89"
        "E"},
       "1001;CR\xC3\x88ME br\xC3\xBBL\xC3\xA9"
       "e (1 cup)\n"},
  };
  for (const auto& c : cases) {
    const RunResult r = Run(c.args);
    EXPECT_EQ(r.status, 0) << ArgsText(c.args) << r.err;
    EXPECT_EQ(r.out, c.out) << ArgsText(c.args);
  }
}

TEST_F(LookupTest, SearchWithoutMatchSaysSoWithStatus1) {
  // A personal food that does not match shows that having the file is not enough to count as a
  // find.
  Write("userfood.txt", "\"Oat cake (1 piece)\",30,120,3,18,4\n");
  const RunResult r = Run({"search", "no such food xyzzy"});
  // Status 1 keeps an empty result apart from wrong usage, which gives 64; the message goes to
  // standard error, leaving standard output empty.
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "No entry found!\n");
}

}  // namespace
}  // namespace kelvora::cli::test
