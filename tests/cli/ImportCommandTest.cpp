// kvtool import-sr: a USDA SR release as a personal food file.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "KvtoolRunner.h"
#include "base/UnicodeText.h"
#include "food/PersonalFoodFile.h"

namespace kelvora::cli::test {
namespace {

// Imports a small SR release with kvtool and checks the food file byte for byte, then reads it
// back through the food command. A food's code is its line's place in the file, counted from 1000,
// so much of this is about lines that must not move: appending, refusing to replace, and leaving
// the file alone when the release is bad. Broken releases are made by one edit in a copy of the
// fixture. The last test runs the whole SR26, if it is at hand, against values from the Python
// table generator.
const fs::path kFixture = fs::path(KV_FIXTURES_DIR) / "sr";
const char* const kSrFiles[] = {"ABBREV.txt", "FOOD_DES.txt", "WEIGHT.txt"};

// The fixture's foods without All-Bran (08001), which is built in, in NDB-number order.
const std::string kAmaranth = "\"Amaranth leaves, raw (100 g)\",100,23,2,4,0";
// After the quoted name come weight, calories, protein, carbohydrate and fat. The quotes let the
// name hold commas of its own.
const std::string kArtichoke =
    "\"Artichokes, (globe or french), raw, 4'' bud (1 medium)\",50,13,1,1,0";
// New lines end in a plain line feed, the last one included.
const std::string kFixtureLines = kAmaranth + "\n" + kArtichoke + "\n";

class ImportSrTest : public KvtoolTest {
 protected:
  // A copy of the fixture in the work folder, to break.
  fs::path CopyFixture(const std::string& name = "sr") {
    // copy_file throws if the target file is already there, so a second copy under the same name
    // needs the first one removed.
    const fs::path copy = Dir() / name;
    fs::create_directory(copy);
    for (const char* file : kSrFiles) fs::copy_file(kFixture / file, copy / file);
    return copy;
  }
};

TEST_F(ImportSrTest, FixtureGivesOneLinePerFoodThatIsNotBuiltIn) {
  // Without -o the lines themselves go to standard output; with it they go to the file, and
  // standard output gets a one-line summary instead.
  const RunResult printed = Run({"import-sr", kFixture.string()});
  EXPECT_EQ(printed.status, 0) << printed.err;
  EXPECT_EQ(printed.out, kFixtureLines);
  EXPECT_EQ(printed.err, "");

  const RunResult written = Run({"import-sr", kFixture.string(), "-o", "userfood.txt"});
  EXPECT_EQ(written.status, 0) << written.err;
  EXPECT_EQ(Read("userfood.txt"), kFixtureLines);
  EXPECT_EQ(written.out, "userfood.txt: 2 foods added, codes 1000 to 1001\n");
  // The work folder holds nothing else, so no temporary file is left from the writing.
  EXPECT_EQ(Names(), (std::set<std::string>{"userfood.txt"}));

  // The program's reader takes them as they were computed.
  const RunResult food = Run({"food", "1000", "1001"});
  EXPECT_EQ(food.out,
            "1000;Amaranth leaves, raw (100 g)\t100\t23\t2\t4\t0\n"
            "1001;Artichokes, (globe or french), raw, 4'' bud (1 medium)\t50\t13\t1\t1\t0\n");
}

// Codes that saved days use keep their foods: the file's lines stay where they are.
TEST_F(ImportSrTest, AppendKeepsTheFileAndAddsOnlyTheFoodsItLacks) {
  // The user's own food, then an SR food already there (its name in other case, values
  // edited by hand), the last line without its end.
  const std::string own =
      "\"Apple pie (1 slice)\",155,405,3,60,18\r\n\"AMARANTH leaves, raw (100 g)\",90,20,2,4,1";
  Write("userfood.txt", own);
  // Amaranth is recognised by its name although the case and the numbers differ, so just the
  // artichoke is added. It takes code 1002, after the two lines that hold 1000 and 1001.
  const RunResult first = Run({"import-sr", kFixture.string(), "-o", "userfood.txt", "--append"});
  EXPECT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(first.out, "userfood.txt: 1 food added, code 1002\n");
  // The old bytes stay as they were, with the CR LF of the first line and the edited values. The
  // one addition is a line feed after the last line, without which the new food would run into it.
  EXPECT_EQ(Read("userfood.txt"), own + "\n" + kArtichoke + "\n");

  const RunResult food = Run({"food", "1000", "1001", "1002"});
  EXPECT_EQ(food.out,
            "1000;Apple pie (1 slice)\t155\t405\t3\t60\t18\n"
            "1001;AMARANTH leaves, raw (100 g)\t90\t20\t2\t4\t1\n"
            "1002;Artichokes, (globe or french), raw, 4'' bud (1 medium)\t50\t13\t1\t1\t0\n");

  // A line added by hand, then the same release again: nothing to add, nothing changed.
  const std::string edited = Read("userfood.txt") + "\"Porridge (1 bowl)\",250,180,6,30,4\n";
  Write("userfood.txt", edited);
  // The options now stand before the folder, which must make no difference.
  const RunResult again = Run({"import-sr", "--append", "-o", "userfood.txt", kFixture.string()});
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(again.out, "userfood.txt: all 2 foods of the release are there already\n");
  EXPECT_EQ(Read("userfood.txt"), edited);
}

// Replacing a file of foods would give the codes of saved days other foods.
TEST_F(ImportSrTest, AFileOfFoodsIsNotReplaced) {
  const std::string own = "\"Apple pie (1 slice)\",155,405,3,60,18\n";
  Write("userfood.txt", own);
  const RunResult run = Run({"import-sr", kFixture.string(), "-o", "userfood.txt"});
  // Status 1 marks a refusal to overwrite, apart from 2 for a release that cannot be read and 64
  // for wrong usage. The message has to name the option that helps.
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("--append"), std::string::npos) << run.err;
  EXPECT_EQ(Read("userfood.txt"), own);

  // An empty one holds no foods to lose.
  Write("userfood.txt", "");
  EXPECT_EQ(Run({"import-sr", kFixture.string(), "-o", "userfood.txt"}).status, 0);
  EXPECT_EQ(Read("userfood.txt"), kFixtureLines);
}

TEST_F(ImportSrTest, AFolderThatIsNoReleaseIsRefusedAndNothingWritten) {
  // One way to break the release: a single edit in one file, and a piece of the message it must
  // cause.
  struct Case {
    const char* what;
    const char* file;
    std::string from, to;  // the first from in file becomes to; no from: the file goes
    std::string message;
  };
  const Case cases[] = {
      {"a file missing", "WEIGHT.txt", "", "", "WEIGHT.txt\nCannot find this file."},
      {"a field missing", "ABBREV.txt", "^0\r\n~08001~", "\r\n~08001~",
       "ABBREV.txt:1: a record of 52 fields, not 53"},
      {"a value that is no number", "ABBREV.txt", "^25^", "^2S^",
       "ABBREV.txt:3: Energ_Kcal '2S' is not a number"},
      {"a text not closed", "FOOD_DES.txt", "~Amaranth leaves, raw~", "~Amaranth leaves, raw",
       "FOOD_DES.txt:3: "},
      {"a weight that is no number", "WEIGHT.txt", "^50.0^", "^5O.0^",
       "WEIGHT.txt:3: Gm_Wgt '5O.0' is not a number"},
      {"a food twice", "FOOD_DES.txt", "~11003~", "~11007~",
       "FOOD_DES.txt:3: food 11007 again (first on line 2)"},
      {"a food without values", "ABBREV.txt", "~11003~", "~11004~",
       "FOOD_DES.txt:3: food 11003 has no record in ABBREV.txt"},
      {"another kind of file", "FOOD_DES.txt", "~08001~^~0800~^", "08001,0800,",
       "FOOD_DES.txt:1: a record of 12 fields, not 14"},
  };
  const std::string own = "\"Apple pie (1 slice)\",155,405,3,60,18\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a whole copy, or the edit of the case before would still be in it and
    // could give its message first.
    fs::remove_all(Dir() / "sr");
    const fs::path folder = CopyFixture();
    const fs::path file = folder / c.file;
    if (c.from.empty()) {
      fs::remove(file);
    } else {
      std::string bytes = ReadAll(file);
      const std::size_t at = bytes.find(c.from);
      // Stops when the fixture no longer holds the text; replace would throw at that position.
      ASSERT_NE(at, std::string::npos);
      WriteAll(file, bytes.replace(at, c.from.size(), c.to));
    }
    // The first pass needs a folder without a food file, and the case before left one there.
    fs::remove(Dir() / "userfood.txt");
    // The order matters: the pass without --append runs while there is no food file, and the
    // second pass then writes one.
    for (const bool append : {false, true}) {
      if (append) Write("userfood.txt", own);
      std::vector<std::string> args{"import-sr", folder.string(), "-o", "userfood.txt"};
      if (append) args.push_back("--append");
      const RunResult run = Run(args);
      EXPECT_EQ(run.status, 2);
      EXPECT_EQ(run.out, "");
      EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
      EXPECT_NE(run.err.find("nothing written"), std::string::npos) << run.err;
      // Without --append no food file may appear, not even an empty or half-written one; with it,
      // the old file stays alone beside the release.
      const std::set<std::string> names =
          append ? std::set<std::string>{"sr", "userfood.txt"} : std::set<std::string>{"sr"};
      EXPECT_EQ(Names(), names);
      if (append) {
        EXPECT_EQ(Read("userfood.txt"), own);
      }
    }
  }
}

TEST_F(ImportSrTest, WrongUsageGivesStatus64) {
  // --append needs an output file to add to, and -o needs a name after it.
  const std::vector<std::vector<std::string>> cases = {
      {"import-sr"},
      {"import-sr", "a", "b"},
      {"import-sr", kFixture.string(), "--append"},
      {"import-sr", kFixture.string(), "-o"},
      {"import-sr", kFixture.string(), "--output=x"},
  };
  for (const auto& args : cases) {
    SCOPED_TRACE(ArgsText(args));
    const RunResult run = Run(args);
    EXPECT_EQ(run.status, 64);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("Usage: kvtool"), std::string::npos);
  }
  EXPECT_EQ(Names(), std::set<std::string>{});
}

// The USDA's files, when they are at hand (CI names them in KV_SR26_DIR).
fs::path Sr26Folder() {
  // A variable that is set but empty counts as not set, and the folder beside the source tree is
  // used.
  if (const char* env = std::getenv("KV_SR26_DIR"); env && *env) return env;
  return fs::path(KV_SOURCE_DIR).parent_path() / "shared" / "data" / "usda-sr26";
}

// NDB_No and the five values of each food the import gives, as the table generator
// computes them.
std::vector<std::vector<std::string>> GeneratorRows() {
  const std::string command = "python3 '" KV_SOURCE_DIR "/scripts/foodtable/generate.py' --sr '" +
                              Sr26Folder().string() + "' --import-values";
  std::vector<std::vector<std::string>> rows;
  FILE* pipe = popen(command.c_str(), "r");
  // No rows are returned when the command cannot be started; the caller's check on their number
  // then fails.
  if (!pipe) return rows;
  std::string text;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, n);
  // The pipe is read to its end first, so the script is not cut off while writing. pclose returns
  // a wait status, which has to be taken apart to get the exit code.
  const int status = pclose(pipe);
  // An ASSERT would not compile here, as it returns nothing from a function that returns rows.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> fields;
    std::istringstream cells(line);
    // Fields are parted by tabs. An empty last field would be lost here, which the caller's check
    // for six fields would show.
    for (std::string cell; std::getline(cells, cell, '\t');) fields.push_back(cell);
    rows.push_back(fields);
  }
  return rows;
}

TEST_F(ImportSrTest, TheWholeOfSr26ReadsBackWithTheGeneratorsValues) {
  const char* named = std::getenv("KV_SR26_DIR");
  // A folder named on purpose must hold the files, so a wrong path fails the test; without a name,
  // their absence just skips it.
  if (named && *named) {
    ASSERT_TRUE(fs::exists(Sr26Folder() / "ABBREV.txt")) << Sr26Folder();
  }
  if (!fs::exists(Sr26Folder() / "ABBREV.txt"))
    GTEST_SKIP() << "USDA SR26 files not found in " << Sr26Folder();

  const RunResult run = Run({"import-sr", Sr26Folder().string(), "-o", "userfood.txt"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::vector<std::string>> expected = GeneratorRows();
  // Keeps a generator that printed little or nothing from passing as a match.
  ASSERT_GT(expected.size(), 7000u);

  PersonalFoodFile file(Dir() / "userfood.txt");
  const std::vector<std::string> lines = file.Lines();
  // Every line reads whole: as many as were written.
  ASSERT_EQ(file.lineCount(), expected.size());
  ASSERT_EQ(lines.size(), expected.size());
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1);
  std::set<std::string> names;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Line i and row i must be the same food, so both sides have to list the foods in the same
    // order.
    const std::vector<std::string>& row = expected[i];
    ASSERT_EQ(row.size(), 6u);
    SCOPED_TRACE("NDB " + row[0] + ": " + lines[i]);
    // The first line has code kFirstPersonalCode, and each further line the next one.
    const NutrientValues values = file.FoodValues(static_cast<FoodCode>(kFirstPersonalCode + i));
    // The number from the row stands on both sides, so the six fields can be compared at once and
    // a failure prints the food whole.
    EXPECT_EQ(
        (std::vector<std::string>{row[0], std::to_string(values.weight),
                                  std::to_string(values.calories), std::to_string(values.protein),
                                  std::to_string(values.carbohydrate), std::to_string(values.fat)}),
        row);
    const std::string name = PersonalFoodName(lines[i]);
    // Each name ends with its portion in parentheses, as in "(100 g)".
    EXPECT_TRUE(name.size() > 4 && name.back() == ')') << name;
    // insert reports false for a name already in the set. Names are folded first because --append
    // ignores case when it looks for a food, so two that differ just in case would count as one.
    EXPECT_TRUE(names.insert(FoldedText(name)).second) << "twice: " << name;
  }
}

}  // namespace
}  // namespace kelvora::cli::test
