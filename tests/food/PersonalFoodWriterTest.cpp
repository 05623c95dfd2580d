// Personal food lines written by the program: made by the file's rules, found where the reader
// finds them, added and rewritten so that every other line keeps its bytes and its code.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "food/Foods.h"
#include "food/PersonalFoodFile.h"
#include "food/PersonalFoodWriter.h"

namespace kelvora {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

// Gives each test a folder and a path of its own. No file is there until Write or an edit makes
// one, so a test that needs an existing file calls Write first.
class PersonalFoodWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("kv_writer_" + std::to_string(std::random_device{}()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder_);
    path_ = folder_ / "userfood.txt";
  }
  void TearDown() override { fs::remove_all(folder_); }

  void Write(const std::string& contents) {
    // Binary mode keeps CR and LF as given. The stream is a temporary and closes at the end of
    // this statement, so the bytes can be read back at once.
    std::ofstream(path_, std::ios::binary | std::ios::trunc) << contents;
  }
  std::string Read() const {
    std::ifstream in(path_, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  fs::path folder_;
  fs::path path_;
};

// In the order of a line's fields: weight 155, calories 405, protein 3, carbohydrate 60, fat 18.
const NutrientValues kPie(155, 405, 3, 60, 18);

TEST(PersonalFoodLine, IsReadBackAsWritten) {
  const struct {
    std::string name;
    NutrientValues values;
  } cases[] = {
      {"Apple pie (1 slice)", kPie},
      {"Café au lait (1 cup)", {240, 120, 8, 12, 4}},
      {"x", {1, 0, 0, 0, 0}},
      {"Big, with commas (1 pot)", {32767, 32767, 32767, 32767, 32767}},
      // 117 characters with the line end: the longest line there is.
      {std::string(117 - 2 - 10, 'n'), {1, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    std::string why;
    const auto line = PersonalFoodLine(c.name, c.values, &why);
    ASSERT_TRUE(line) << c.name << ": " << why;
    EXPECT_EQ(PersonalFoodName(*line), c.name);
    EXPECT_EQ(PersonalFoodLineValues(*line), c.values) << *line;
    // The 1 is for the line feed. The longest case has 105 letters, 2 quotes and the 10 characters
    // of ",1,0,0,0,0", which makes 117, and 118 with the line feed.
    EXPECT_LE(line->size() + 1, kPersonalLineLimit);
  }
  EXPECT_EQ(PersonalFoodLine("Apple pie (1 slice)", kPie, nullptr),
            "\"Apple pie (1 slice)\",155,405,3,60,18");
}

TEST(PersonalFoodLine, RefusesWhatALineCannotHold) {
  const struct {
    std::string name;
    NutrientValues values;
    std::string why;
  } cases[] = {
      {"", kPie, "a food needs a name"},
      {"12\" pizza", kPie, "double quote"},
      {"tab\there", kPie, "control character"},
      {"two\nlines", kPie, "control character"},
      {"c1 \xC2\x9B control", kPie, "control character"},
      {"not \xE9 utf-8", kPie, "control character"},
      {"x", {0, 10, 0, 0, 0}, "a personal food's weight must be 1 to 32767, not 0"},
      {"x", {10, -1, 0, 0, 0}, "a personal food's calories must be 0 to 32767, not -1"},
      {"x", {10, 0, 0, 0, 32768}, "a personal food's fat must be 0 to 32767, not 32768"},
      // One character more than the longest.
      {std::string(117 - 2 - 10 + 1, 'n'),
       {1, 0, 0, 0, 0},
       "the food's line would be 119 characters long, and a line of the personal food file has "
       "at most 118; shorten the name or the portion by 1"},
  };
  // C2 9B is well-formed UTF-8 for the control character U+009B, while E9 before a blank is not
  // UTF-8 at all; both are refused with the same words.
  for (const auto& c : cases) {
    std::string why;
    EXPECT_FALSE(PersonalFoodLine(c.name, c.values, &why)) << c.name;
    EXPECT_NE(why.find(c.why), std::string::npos) << c.name << ": " << why;
  }
}

// The writer finds a file's lines where the reader reads them, long lines and line ends alike.
TEST_F(PersonalFoodWriterTest, LinesLieWhereTheReaderReadsThem) {
  // 117 characters leave one place for a line end within the limit of 118, and 118 leave none.
  // After s117 a CR takes the last place and the LF falls behind it.
  const std::string s117(117, 'a'), s118(118, 'b');
  // The seed is fixed and mt19937 gives the same numbers on every platform, so a failure in the
  // noise can be repeated. The remainder of 7 picks one of the seven characters, which mixes line
  // ends and quotes in any order.
  std::mt19937 random(7);
  std::string noise;
  for (int i = 0; i < 3000; ++i) noise += "ab\r\n\"x,"[random() % 7];
  const std::string cases[] = {
      "",
      "a\nb\nc",
      "a\r\nb\r\n",
      "\n\n",
      s117 + "\n",
      s117 + "\r\n",
      s118 + "\n",
      s118 + "\r\nx",
      s118,
      s118 + s118 + "c",
      std::string(150, 'x') + "\nb\n",
      noise,
  };
  for (const std::string& contents : cases) {
    Write(contents);
    PersonalFoodFile reader(path_);
    const auto spans = SplitPersonalLines(contents);
    ASSERT_EQ(spans.size(), reader.lineCount()) << contents.size() << " bytes";
    // Where the next span has to start. Running from 0 to the size of the contents, the spans
    // leave no gap and do not overlap: a, b and c divided by line feeds start at 0, 2 and 4 and
    // end at 5.
    std::size_t next = 0;
    for (std::size_t i = 0; i < spans.size(); ++i) {
      EXPECT_EQ(spans[i].start, next);
      EXPECT_EQ(contents.substr(spans[i].start, spans[i].length), reader.Line(i));
      next = spans[i].next;
    }
    EXPECT_EQ(next, contents.size());
  }
  // The second argument caps the number of lines: three are there and two come back.
  EXPECT_EQ(SplitPersonalLines("a\nb\nc\n", 2).size(), 2u);
}

TEST_F(PersonalFoodWriterTest, AppendsAfterEveryLineAndTheReaderSeesIt) {
  const std::string line = *PersonalFoodLine("Apple pie (1 slice)", kPie, nullptr);
  const struct {
    std::string before;
    std::string after;
  } cases[] = {
      {"", line + "\n"},
      {"\"a\",1\n", "\"a\",1\n" + line + "\n"},
      // The last line gets its line end first.
      {"\"a\",1", "\"a\",1\n" + line + "\n"},
      {"\"a\",1\r\n", "\"a\",1\r\n" + line + "\n"},
      // A whole line of the limit's length: a line end there would read as an empty line.
      {std::string(118, 'x'), std::string(118, 'x') + line + "\n"},
  };
  for (const auto& c : cases) {
    if (c.before.empty())
      fs::remove(path_);
    else
      Write(c.before);
    const std::size_t before = PersonalFoodFile(path_).lineCount();
    // A new edit for each case. Open does not wait here, so the lock of the case before has to be
    // gone by now, which the end of the loop body sees to.
    PersonalFoodEdit edit;
    ASSERT_EQ(edit.Open(path_, milliseconds(0)), FileError::None);
    // No case has 99 lines, so an index that Append leaves unset shows up.
    std::size_t index = 99;
    ASSERT_EQ(edit.Append(line, &index), FileError::None);
    EXPECT_EQ(index, before);
    EXPECT_EQ(Read(), c.after);
    PersonalFoodFile reader(path_);
    const auto code = static_cast<FoodCode>(kFirstPersonalCode + index);
    EXPECT_EQ(reader.lineCount(), before + 1);
    EXPECT_EQ(reader.FoodText(code), std::to_string(code) + ";Apple pie (1 slice)");
    EXPECT_EQ(reader.FoodValues(code), kPie);
  }
}

TEST_F(PersonalFoodWriterTest, ReplacesOneLineAndLeavesTheOthersAsTheyWere) {
  const std::string line = *PersonalFoodLine("Pie (1 slice)", kPie, nullptr);
  // Reads as two lines, of 118 and 32 characters, so the case that uses it has three lines before
  // and after.
  const std::string s150(150, 'x');
  const struct {
    std::string before;
    std::size_t index;
    std::string after;
  } cases[] = {
      {"\"a\",1\n\"b\",2\n\"c\",3\n", 1, "\"a\",1\n" + line + "\n\"c\",3\n"},
      // Its own line end stays.
      {"\"a\",1\r\n\"b\",2\r\n", 0, line + "\r\n\"b\",2\r\n"},
      {"\"a\",1\n\"b\",2", 1, "\"a\",1\n" + line + "\n"},
      // The first piece of a long line has no line end: it gets one, and the piece after it
      // stays the next line.
      {s150 + "\n\"c\",3\n", 0, line + "\n" + s150.substr(118) + "\n\"c\",3\n"},
  };
  for (const auto& c : cases) {
    Write(c.before);
    const std::size_t count = PersonalFoodFile(path_).lineCount();
    PersonalFoodEdit edit;
    ASSERT_EQ(edit.Open(path_, milliseconds(0)), FileError::None);
    ASSERT_EQ(edit.Replace(c.index, line), FileError::None);
    EXPECT_EQ(Read(), c.after);
    PersonalFoodFile reader(path_);
    EXPECT_EQ(reader.lineCount(), count);
    EXPECT_EQ(reader.FoodValues(static_cast<FoodCode>(kFirstPersonalCode + c.index)), kPie);
  }
  PersonalFoodEdit edit;
  ASSERT_EQ(edit.Open(path_, milliseconds(0)), FileError::None);
  // LineCount is one past the last index, the first one that Replace has to refuse.
  EXPECT_EQ(edit.Replace(edit.LineCount(), line), FileError::BadIndex);
}

TEST_F(PersonalFoodWriterTest, FindsNamesInAnyCase) {
  Write("\"Café (1 cup)\",1\n\"Tea (1 cup)\",1\n\"CAFÉ (1 CUP)\",1\n");
  PersonalFoodEdit edit;
  ASSERT_EQ(edit.Open(path_, milliseconds(0)), FileError::None);
  ASSERT_EQ(edit.LineCount(), 3u);
  EXPECT_EQ(edit.Name(0), "Café (1 cup)");
  EXPECT_EQ(edit.FindName("café (1 Cup)"), 0u);
  EXPECT_EQ(edit.FindName("café (1 Cup)", 0), 2u);
  EXPECT_EQ(edit.FindName("TEA (1 cup)", 1), std::nullopt);
  // The whole name has to match, portion included.
  EXPECT_EQ(edit.FindName("Tea"), std::nullopt);
}

TEST_F(PersonalFoodWriterTest, RestorePutsTheFileBackAsItWas) {
  const std::string line = *PersonalFoodLine("Pie (1 slice)", kPie, nullptr);
  // Has no line end, so Append also adds one to the old last line, and Restore has to take it away
  // again.
  Write("\"a\",1");
  fs::permissions(path_, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  {
    PersonalFoodEdit edit;
    ASSERT_EQ(edit.Open(path_, milliseconds(0)), FileError::None);
    ASSERT_EQ(edit.Append(line, nullptr), FileError::None);
    // The replaced file keeps its mode.
    EXPECT_EQ(fs::status(path_).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_EQ(edit.Restore(), FileError::None);
    EXPECT_EQ(Read(), "\"a\",1");
  }
  // With no file there at Open, Restore has to delete the one that Append made.
  fs::remove(path_);
  PersonalFoodEdit edit;
  ASSERT_EQ(edit.Open(path_, milliseconds(0)), FileError::None);
  ASSERT_EQ(edit.Append(line, nullptr), FileError::None);
  ASSERT_TRUE(fs::exists(path_));
  ASSERT_EQ(edit.Restore(), FileError::None);
  // Asks for the file itself, because Read gives an empty string for a missing file and for an
  // empty one.
  EXPECT_FALSE(fs::exists(path_));
}

TEST_F(PersonalFoodWriterTest, RefusesAFullFileABusyOneAndAFolder) {
  std::string full;
  for (std::size_t i = 0; i < kMaxPersonalLines; ++i) full += "x\n";
  Write(full);
  {
    PersonalFoodEdit edit;
    ASSERT_EQ(edit.Open(path_, milliseconds(0)), FileError::None);
    EXPECT_EQ(edit.LineCount(), kMaxPersonalLines);
    // Gives the same error as Replace past the last line, and the file keeps its bytes.
    EXPECT_EQ(edit.Append("\"y\",1", nullptr), FileError::BadIndex);
    EXPECT_EQ(Read(), full);
  }
  // Another writer holds the lock.
  FileLock other;
  ASSERT_EQ(other.Acquire(path_, milliseconds(0)), FileError::None);
  PersonalFoodEdit busy;
  EXPECT_EQ(busy.Open(path_, milliseconds(0)), FileError::AccessDenied);
  // Released first, so that the result below comes from the folder at the path and not from the
  // lock.
  other.Release();

  fs::remove(path_);
  fs::create_directory(path_);
  PersonalFoodEdit folder;
  EXPECT_EQ(folder.Open(path_, milliseconds(0)), FileError::NotFound);
}

}  // namespace
}  // namespace kelvora
