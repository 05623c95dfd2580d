#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "base/UnicodeText.h"
#include "food/Foods.h"
#include "food/PersonalFoodFile.h"

namespace kelvora {
namespace {

namespace fs = std::filesystem;

// A folder of its own per test, removed afterwards.
class PersonalFoodFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("kv_personal_" + std::to_string(std::random_device{}()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path Write(const std::string& contents, const std::string& name = "userfood.txt") {
    const fs::path path = folder_ / name;
    std::ofstream(path, std::ios::binary | std::ios::trunc) << contents;
    return path;
  }
  // Rewrites the file in place, as some editors save.
  void Rewrite(const fs::path& path, const std::string& contents) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << contents;
  }

  fs::path folder_;
};

const std::string kApplePie = "\"Apple pie (1 slice)\",155,405,3,60,18";

TEST(PersonalFoodLine, Name) {
  struct Case {
    std::string line, name;
  };
  const Case cases[] = {
      {kApplePie, "Apple pie (1 slice)"},
      {kApplePie + "\r\n", "Apple pie (1 slice)"},
      {"\"\",1,2,3,4,5", ""},
      {"", ""},
      {"\"", ""},
      // No closing quote: the name runs to the end of the text, without the line end.
      {"\"Pear, raw,100,60\n", "Pear, raw,100,60"},
      {"\"Pear, raw\r\n", "Pear, raw"},
      // The first character is skipped whatever it is.
      {"XPlum\",1", "Plum"},
      {"Plum,1,2", "lum,1,2"},
      // A lone CR is part of the text.
      {"\"a\rb\",1", "a\rb"},
      // The text ends at a NUL, as it did for the original's C strings.
      {std::string("\"Fig\0\",1", 8), "Fig"},
  };
  for (const Case& c : cases) EXPECT_EQ(PersonalFoodName(c.line), c.name) << c.line;
}

TEST(PersonalFoodLine, Values) {
  struct Case {
    std::string line;
    NutrientValues values;
  };
  const Case cases[] = {
      {kApplePie, {155, 405, 3, 60, 18}},
      {kApplePie + "\n", {155, 405, 3, 60, 18}},
      {"\"Tea\",0,2,0,0,0", {100, 2, 0, 0, 0}},
      {"\"Tea\"", {100, 0, 0, 0, 0}},
      {"\"Tea\",,,", {100, 0, 0, 0, 0}},
      {"\"Soup\",250,-40,3,-1,2", {250, 0, 3, 0, 2}},
      {"\"Soup\",-250,40", {100, 40, 0, 0, 0}},
      {"\"Soup\",250,90", {250, 90, 0, 0, 0}},
      // Several commas, blanks and tabs before a number, a sign, and text after digits.
      {"\"Rice\",,,200 ,\t 130g,+4, 28 grams,,0", {200, 130, 4, 28, 0}},
      // Text between the closing quote and the first comma is the first number.
      {"\"Rice\" 200,130,4,28,1", {200, 130, 4, 28, 1}},
      {"\"Rice\"x200,130", {100, 130, 0, 0, 0}},
      // A sign without digits, and a number that is not first in its field.
      {"\"Rice\",- 5,a7,7a", {100, 0, 7, 0, 0}},
      // Above the 16-bit range: the largest value, also for endless digits.
      {"\"Lard\",32767,32768,99999999999999999999999,-99999999999999999999,40000",
       {32767, 32767, 32767, 0, 32767}},
      // Commas inside the name do not count; an unclosed name has no numbers.
      {"\"Cake, iced, 1 slice\",80,300,3,40,12", {80, 300, 3, 40, 12}},
      {"\"Cake, 1,2,3,4,5", {100, 0, 0, 0, 0}},
      // Only the first five numbers count.
      {"\"A\",1,2,3,4,5,6,7", {1, 2, 3, 4, 5}},
      {"\"A\",1\n,2,3", {1, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(PersonalFoodLineValues(c.line), c.values) << c.line;
}

TEST_F(PersonalFoodFileTest, CountsLinesAsTheyAreRead) {
  const std::string s117(117, 'x'), s118(118, 'x');
  struct Case {
    std::string contents;
    int lines;
  };
  const Case cases[] = {
      {"", 0},
      {"a\nb\nc", 3},
      {"a\nb\nc\n", 3},
      {"a\r\nb\r\nc\r\n", 3},
      {"\n\n", 2},
      {"a\rb\rc", 1},
      // The line end is the 118th character: one read.
      {s117 + "\n", 1},
      {s117 + "\r\n", 1},
      // 118 characters fill a read; the line end is read on its own.
      {s118 + "\n", 2},
      {s118 + "\r\n", 2},
      {s118, 1},
      {s118 + "x", 2},
      {std::string(150, 'x') + "\nb\n", 3},
      {std::string(3 * 118, 'x'), 3},
  };
  for (const Case& c : cases) {
    PersonalFoodFile file(Write(c.contents));
    EXPECT_TRUE(file.isOpen());
    EXPECT_EQ(file.lineCount(), c.lines) << c.contents.size() << " bytes";
    EXPECT_EQ(file.Lines().size(), static_cast<std::size_t>(c.lines));
  }
}

// A line is read as UTF-8 when it is valid UTF-8 and as Windows-1252 otherwise, whatever the
// other lines are, and is handed out in UTF-8 by every lookup alike.
TEST_F(PersonalFoodFileTest, LinesAreDecodedIntoUtf8AsTheyAreRead) {
  const fs::path path = Write(
      "\"Caf\xE9 au lait (1 cup)\",240,120,8,12,4\r\n"  // Windows-1252, as older files are
      "\"Caf\xC3\xA9 noir (1 cup)\",240,5\n"
      "\"\x93Quoted\x94 \x80 5 (1)\",1\n"  // Windows-1252's own characters: quotes, euro
      // Not all UTF-8, so all Windows-1252.
      "\"Cr\xC3\xA8me br\xFBl\xE9"
      "e\",100\n"
      "\"\xCE\x93\xCE\xB9\xCE\xB1\xCE\xBF\xCF\x8D\xCF\x81\xCF\x84\xCE\xB9\",170\n");
  PersonalFoodFile file(path);
  ASSERT_EQ(file.lineCount(), 5);
  const std::vector<std::string> names{
      "Caf\xC3\xA9 au lait (1 cup)",
      "Caf\xC3\xA9 noir (1 cup)",
      "\xE2\x80\x9CQuoted\xE2\x80\x9D \xE2\x82\xAC 5 (1)",
      "Cr\xC3\x83\xC2\xA8me br\xC3\xBBl\xC3\xA9"
      "e",
      "\xCE\x93\xCE\xB9\xCE\xB1\xCE\xBF\xCF\x8D\xCF\x81\xCF\x84\xCE\xB9",
  };
  const std::vector<std::string> lines = file.Lines();
  ASSERT_EQ(lines.size(), names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    const auto code = static_cast<FoodCode>(kFirstPersonalCode + i);
    EXPECT_EQ(PersonalFoodName(lines[i]), names[i]) << i;
    EXPECT_EQ(file.Line(i), lines[i]) << i;
    EXPECT_EQ(file.FoodText(code), std::to_string(code) + ";" + names[i]);
  }
  EXPECT_EQ(file.FoodValues(kFirstPersonalCode), (NutrientValues{240, 120, 8, 12, 4}));
}

// A read that is full ends before a character of a UTF-8 line that it would cut; other lines
// split where the read is full, as before.
TEST(SplitPersonalLines, AReadEndsBetweenTheCharactersOfAUtf8Line) {
  const std::string a115(115, 'a'), a116(116, 'a'), a117(117, 'a');
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::size_t> lengths;
  };
  const Case cases[] = {
      {"two bytes", a117 + "\xC3\xA9x", {117, 3}},
      {"three bytes",
       a116 + "\xE2\x82\xAC"
              "x",
       {116, 4}},
      {"four bytes", a115 + "\xF0\x9F\x98\x80", {115, 4}},
      {"a character that ends the read",
       a116 + "\xC3\xA9"
              "x",
       {118, 1}},
      {"not UTF-8: read as Windows-1252", a117 + "\xC3\xA9\xFF", {118, 2}},
      {"only its own line counts", a117 + "\xC3\xA9\n\xFF\n", {117, 2, 1}},
      {"the line after it", "\xFF\n" + a117 + "\xC3\xA9", {1, 117, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::size_t> lengths;
    for (const PersonalLineSpan& span : SplitPersonalLines(c.bytes)) lengths.push_back(span.length);
    EXPECT_EQ(lengths, c.lengths);
  }
}

// The lines that are read otherwise now are the ones whose reads were cut inside a character,
// which then read as Windows-1252, broken: every other line reads as it did.
TEST(SplitPersonalLines, OnlyLinesReadBrokenBeforeReadOtherwise) {
  // The reads as they were: full at the limit, whatever the bytes.
  const auto byteReads = [](std::string_view bytes) {
    std::vector<PersonalLineSpan> spans;
    for (std::size_t pos = 0; pos < bytes.size();) {
      const std::string_view rest = bytes.substr(pos);
      const std::size_t newline = rest.substr(0, kPersonalLineLimit + 1).find('\n');
      std::size_t content = newline;
      if (newline != std::string_view::npos && newline > 0 && rest[newline - 1] == '\r') --content;
      if (newline != std::string_view::npos && content < kPersonalLineLimit) {
        spans.push_back({pos, content, pos + newline + 1});
      } else {
        const std::size_t length = std::min(rest.size(), kPersonalLineLimit);
        spans.push_back({pos, length, pos + length});
      }
      pos = spans.back().next;
    }
    return spans;
  };
  const std::string pieces[] = {"a",        "b c",  "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80",
                                "\xCE\xB1", "\xE9", ","};
  const std::string ends[] = {"", "\n", "\r\n"};
  std::mt19937 random(25);
  int changed = 0;
  for (int round = 0; round < 3000; ++round) {
    std::string line;
    const std::size_t size = 100 + random() % 300;
    const bool windows1252 = random() % 4 == 0;
    while (line.size() < size) {
      const std::string& piece = pieces[random() % std::size(pieces)];
      if (piece == "\xE9" && !windows1252) continue;
      line += piece;
    }
    line += ends[random() % std::size(ends)];
    SCOPED_TRACE(line);
    const std::vector<PersonalLineSpan> before = byteReads(line);
    const std::vector<PersonalLineSpan> now = SplitPersonalLines(line);
    const bool readBroken = std::any_of(before.begin(), before.end(), [&](const auto& span) {
      return IsValidUtf8(line) && !IsValidUtf8(line.substr(span.start, span.length));
    });
    if (!readBroken) {
      EXPECT_EQ(now, before);
      continue;
    }
    ++changed;
    for (const PersonalLineSpan& span : now) {
      EXPECT_LE(span.length, kPersonalLineLimit);
      EXPECT_TRUE(IsValidUtf8(line.substr(span.start, span.length)));
    }
  }
  EXPECT_GT(changed, 100);  // the broken lines were among them
}

TEST_F(PersonalFoodFileTest, ALongNameInGreekReadsAsGreekInBothParts) {
  std::string alphas;
  for (int i = 0; i < 60; ++i) alphas += "\xCE\xB1";
  PersonalFoodFile file(Write("\"" + alphas + "\",1,2,3,4,5\n" + kApplePie + "\n"));
  ASSERT_EQ(file.lineCount(), 3);
  EXPECT_EQ(file.FoodText(1000), "1000;" + alphas.substr(0, 116));
  EXPECT_EQ(file.Line(1), alphas.substr(116) + "\",1,2,3,4,5");
  EXPECT_EQ(file.FoodValues(1001), NutrientValues(1, 2, 3, 4, 5));
  EXPECT_EQ(file.FoodText(1002), "1002;Apple pie (1 slice)");
}

TEST_F(PersonalFoodFileTest, SplitsLongLinesTheSameWayInLookups) {
  const std::string first = "\"" + std::string(140, 'L') + "\",1,2,3,4,5\n";
  PersonalFoodFile file(Write(first + kApplePie + "\r\n\"Tea\",200\n"));
  ASSERT_EQ(file.lineCount(), 4);
  // The first read ends inside the name, so no closing quote: the name runs on.
  EXPECT_EQ(file.FoodText(1000), "1000;" + std::string(117, 'L'));
  EXPECT_EQ(file.FoodValues(1000), NutrientValues(100, 0, 0, 0, 0));
  EXPECT_EQ(file.Line(1), std::string(23, 'L') + "\",1,2,3,4,5");
  EXPECT_EQ(file.FoodValues(1001), NutrientValues(1, 2, 3, 4, 5));
  EXPECT_EQ(file.FoodText(1002), "1002;Apple pie (1 slice)");
  EXPECT_EQ(file.FoodValues(1002), NutrientValues(155, 405, 3, 60, 18));
  EXPECT_EQ(file.FoodValues(1003), NutrientValues(200, 0, 0, 0, 0));
  EXPECT_EQ(file.Line(4), std::nullopt);
}

TEST_F(PersonalFoodFileTest, CodesOutsideTheCountedLinesAreDeleted) {
  PersonalFoodFile file(Write(kApplePie + "\n\"Tea\",200\n\"Jam (1 tbsp)\",20,55,0,14,0"));
  ASSERT_EQ(file.lineCount(), 3);
  EXPECT_EQ(file.FoodText(1002), "1002;Jam (1 tbsp)");
  EXPECT_EQ(file.FoodValues(1002), NutrientValues(20, 55, 0, 14, 0));
  for (FoodCode code : {FoodCode{1003}, FoodCode{999}, FoodCode{34}, FoodCode{65535}}) {
    EXPECT_FALSE(file.Names(code)) << code;
    EXPECT_EQ(file.FoodText(code), kDeletedFoodText) << code;
    EXPECT_EQ(file.FoodValues(code), DeletedFoodValues()) << code;
  }
}

TEST_F(PersonalFoodFileTest, MissingOrUnreadableFileHasNoLines) {
  for (const fs::path& path : {folder_ / "absent.txt", folder_}) {
    PersonalFoodFile file(path);
    EXPECT_FALSE(file.isOpen());
    EXPECT_EQ(file.lineCount(), 0);
    EXPECT_FALSE(file.Names(1000));
    EXPECT_EQ(file.FoodText(1000), kDeletedFoodText);
    EXPECT_EQ(file.FoodValues(1000), DeletedFoodValues());
    EXPECT_TRUE(file.Lines().empty());
    EXPECT_EQ(file.Line(0), std::nullopt);
  }
}

// What a run has read stays: its codes keep their foods until the file is looked at again,
// and then too, unless lines were added at its end.
TEST_F(PersonalFoodFileTest, FoodsStayAsReadUntilTheFileIsLookedAtAgain) {
  const fs::path path = Write("\"Oats\",40\n\"Milk\",244\n");
  PersonalFoodFile file(path);
  ASSERT_EQ(file.lineCount(), 2);
  Rewrite(path, "\"Oatmeal\",40\n\"M\",244\n\"Eggs\",50\n");
  EXPECT_EQ(file.lineCount(), 2);
  EXPECT_EQ(file.FoodText(1001), "1001;Milk");
  EXPECT_EQ(file.FoodText(1002), kDeletedFoodText);
  EXPECT_EQ(file.Lines(), (std::vector<std::string>{"\"Oats\",40", "\"Milk\",244"}));
}

TEST_F(PersonalFoodFileTest, LinesAddedAtTheEndBecomeTheNextFoods) {
  const std::string start = "\"Oats\",40\r\n\"Milk\",244";  // the last line without its end
  struct Case {
    const char* what;
    std::string now;
    bool byRename;
    std::vector<std::string> added;
  };
  const Case cases[] = {
      {"appended in place",
       start + "\n\"Eggs\",50\n\"Rye\",30",
       false,
       {"\"Eggs\",50", "\"Rye\",30"}},
      {"saved by rename, as editors do", start + "\r\n\"Eggs\",50\r\n", true, {"\"Eggs\",50"}},
      {"only the last line's end", start + "\n", false, {}},
      {"nothing", start, true, {}},
      {"an empty line", start + "\n\n", false, {""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path path = Write(start);
    PersonalFoodFile file(path);
    ASSERT_EQ(file.lineCount(), 2);
    if (c.byRename)
      fs::rename(Write(c.now, "userfood.txt.new"), path);
    else
      Rewrite(path, c.now);
    const PersonalFoodsGrowth growth = file.Refresh();
    EXPECT_EQ(growth.added, c.added.size());
    EXPECT_FALSE(growth.changedElsewhere);
    if (!c.added.empty()) {
      EXPECT_EQ(growth.first, 2u);
    }
    std::vector<std::string> expected{"\"Oats\",40", "\"Milk\",244"};
    expected.insert(expected.end(), c.added.begin(), c.added.end());
    EXPECT_EQ(file.Lines(), expected);
    EXPECT_EQ(file.lineCount(), expected.size());
    EXPECT_EQ(file.FoodText(1001), "1001;Milk");
    if (!c.added.empty()) {
      EXPECT_EQ(file.FoodText(1002), "1002;" + PersonalFoodName(c.added[0]));
      EXPECT_EQ(file.FoodValues(1002), PersonalFoodLineValues(c.added[0]));
    }
    // Looked at again unchanged: nothing more.
    EXPECT_EQ(file.Refresh().added, 0u);
    EXPECT_EQ(file.lineCount(), expected.size());
  }
}

// A change other than a food's own line rewritten would move or rename the foods of codes in
// use: the foods stay as read for the rest of the run, and only the first look says so.
TEST_F(PersonalFoodFileTest, AFileChangedBeforeItsEndKeepsItsFoodsAndIsNoLongerFollowed) {
  const std::string start = "\"Oats\",40\n\"Milk\",244";
  const std::string longLine = "\"" + std::string(130, 'L') + "\",1\n";
  struct Case {
    const char* what;
    std::string now;
  };
  const Case cases[] = {
      {"a line changed, same size", "\"Oaks\",40\n\"Milk\",244\n\"Eggs\",50\n"},
      {"a line put in before the others", "\"Rye\",30\n" + start + "\n"},
      {"a line taken out", "\"Milk\",244\n\"Eggs\",50\n"},
      {"a food renamed in place", "\"Oat bran\",40\n\"Milk\",244\n"},
      {"another file", longLine + longLine},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path path = Write(start);
    PersonalFoodFile file(path);
    Rewrite(path, c.now);
    const PersonalFoodsGrowth first = file.Refresh();
    EXPECT_TRUE(first.changedElsewhere);
    EXPECT_EQ(first.added, 0u);
    // Lines added after the change are not taken either: their codes would be guesses.
    Rewrite(path, c.now + "\"Peas\",10\n");
    const PersonalFoodsGrowth later = file.Refresh();
    EXPECT_FALSE(later.changedElsewhere);
    EXPECT_EQ(later.added, 0u);
    EXPECT_EQ(file.lineCount(), 2);
    EXPECT_EQ(file.FoodText(1000), "1000;Oats");
    EXPECT_EQ(file.FoodValues(1001), NutrientValues(244, 0, 0, 0, 0));
  }
}

// A recipe saved again rewrites its own line: the same food, by its name without the portion,
// with new values or another portion. The line is read anew under its code, the others keep
// theirs wherever their bytes moved to, and the search finds the food by its new portion.
TEST_F(PersonalFoodFileTest, ALineRewrittenAsTheSameFoodIsReadAnew) {
  const std::string start = "\"Oats (1 cup)\",40,150\n\"Beer stew (1 bowl)\",300,127\n\"Milk\",244";
  struct Case {
    const char* what;
    std::string now;
    std::vector<std::size_t> rewritten;
    std::size_t added;
  };
  const Case cases[] = {
      {"new values",
       "\"Oats (1 cup)\",40,150\n\"Beer stew (1 bowl)\",310,135\n\"Milk\",244",
       {1},
       0},
      {"another portion, longer, and in another case",
       "\"Oats (1 cup)\",40,150\n\"beer STEW (1 large plate)\",600,254\n\"Milk\",244\n",
       {1},
       0},
      {"two lines, and one added",
       "\"Oats (2 cups)\",80,300\n\"Beer stew\",300,127\n\"Milk\",244\n"
       "\"Eggs (1 large)\",50,72\n",
       {0, 1},
       1},
      {"the last line goes on", start + "0\n", {2}, 0},
      {"line ends alone",
       "\"Oats (1 cup)\",40,150\r\n\"Beer stew (1 bowl)\",300,127\r\n\"Milk\",244\r\n",
       {},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path path = Write(start);
    PersonalFoodFile file(path);
    // The names folded for a search before the change are folded anew.
    std::size_t found = 0;
    file.ForEachNameContaining("stew", [&found](std::size_t, std::string_view) { ++found; });
    EXPECT_EQ(found, 1u);
    Rewrite(path, c.now);
    const PersonalFoodsGrowth growth = file.Refresh();
    EXPECT_FALSE(growth.changedElsewhere);
    EXPECT_EQ(growth.rewritten, c.rewritten);
    EXPECT_EQ(growth.added, c.added);
    const std::vector<PersonalLineSpan> spans = SplitPersonalLines(c.now);
    ASSERT_EQ(file.lineCount(), spans.size());
    for (std::size_t i = 0; i < spans.size(); ++i) {
      const std::string line = c.now.substr(spans[i].start, spans[i].length);
      const auto code = static_cast<FoodCode>(kFirstPersonalCode + i);
      EXPECT_EQ(file.FoodText(code), std::to_string(code) + ";" + PersonalFoodName(line));
      EXPECT_EQ(file.FoodValues(code), PersonalFoodLineValues(line));
    }
    std::vector<std::string> names;
    file.ForEachNameContaining("stew", [&names](std::size_t index, std::string_view name) {
      names.push_back(std::to_string(index) + " " + std::string(name));
    });
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0], "1 " + PersonalFoodName(c.now.substr(spans[1].start, spans[1].length)));
    // Followed still: a food added next is read, and nothing is said.
    Rewrite(path, c.now + (c.now.ends_with('\n') ? "" : "\n") + "\"Rye (1 slice)\",32\n");
    EXPECT_EQ(file.Refresh().added, 1u);
    EXPECT_EQ(file.FoodText(static_cast<FoodCode>(kFirstPersonalCode + spans.size())),
              std::to_string(kFirstPersonalCode + spans.size()) + ";Rye (1 slice)");
  }
}

TEST(PersonalFoodLine, SameFoodByItsNameWithoutItsPortion) {
  struct Case {
    std::string line, other;
    bool same;
  };
  const Case cases[] = {
      {"\"Beer stew (1 bowl)\",300", "\"Beer stew (2 bowls)\",600", true},
      {"\"Beer stew (1 bowl)\",300", "\"BEER STEW\",300", true},
      {"\"Caf\xc3\xa9 au lait (1 cup)\",240", "\"CAF\xc3\x89 AU LAIT (1 mug)\",300", true},
      // Read as Windows-1252 where it is not UTF-8: the same name.
      {"\"Caf\xe9 (1 cup)\",240", "\"Caf\xc3\xa9 (1 cup)\",250", true},
      {"\"Eggs (large) (1 egg)\",50", "\"Eggs (large) (2 eggs)\",100", true},
      {"\"Eggs (large) (1 egg)\",50", "\"Eggs (1 egg)\",50", false},
      {"\"Beer stew (1 bowl)\",300", "\"Beer stews (1 bowl)\",300", false},
      {"\"Oats\",40", "\"Milk\",40", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line + " / " + c.other);
    EXPECT_EQ(SamePersonalFood(c.line, c.other), c.same);
    EXPECT_EQ(SamePersonalFood(c.other, c.line), c.same);
  }
}

// Between the steps of a writer, or while an editor replaces the file, it may be missing or
// hold less than before: nothing is decided until it holds something else.
TEST_F(PersonalFoodFileTest, AFileMissingOrShorterForNowIsLookedAtAgainLater) {
  const std::string start = "\"Oats\",40\n\"Milk\",244\n";
  const fs::path path = Write(start);
  PersonalFoodFile file(path);
  for (const std::string& meanwhile : {std::string(), std::string("\"Oats\",40\n\"Mi")}) {
    Rewrite(path, meanwhile);
    EXPECT_EQ(file.Refresh(), PersonalFoodsGrowth{});
  }
  fs::remove(path);
  EXPECT_EQ(file.Refresh(), PersonalFoodsGrowth{});
  EXPECT_TRUE(file.isOpen());
  EXPECT_EQ(file.FoodText(1001), "1001;Milk");
  Write(start + "\"Eggs\",50\n");
  EXPECT_EQ(file.Refresh(), (PersonalFoodsGrowth{1, false, 2, {}}));
  EXPECT_EQ(file.FoodText(1002), "1002;Eggs");
}

TEST_F(PersonalFoodFileTest, AFileMadeWhileTheProgramRunsIsRead) {
  const fs::path path = folder_ / "userfood.txt";
  PersonalFoodFile file(path);
  ASSERT_FALSE(file.isOpen());
  EXPECT_EQ(file.Refresh(), PersonalFoodsGrowth{});
  Write("");
  EXPECT_EQ(file.Refresh(), PersonalFoodsGrowth{});
  EXPECT_TRUE(file.isOpen());
  Write(kApplePie + "\n");
  EXPECT_EQ(file.Refresh(), (PersonalFoodsGrowth{1, false, 0, {}}));
  EXPECT_EQ(file.FoodText(1000), "1000;Apple pie (1 slice)");
}

TEST_F(PersonalFoodFileTest, CountStopsWhereCodesWouldLeaveSixteenBits) {
  std::string contents;
  for (int i = 0; i < 70000; ++i)
    contents += "\"F" + std::to_string(i) + "\"," + std::to_string(i % 500 + 1) + "\n";
  PersonalFoodFile file(Write(contents));
  EXPECT_EQ(file.lineCount(), kMaxPersonalLines);
  EXPECT_EQ(file.FoodText(65534), "65534;F64534");
  EXPECT_EQ(file.FoodValues(65534), NutrientValues(64534 % 500 + 1, 0, 0, 0, 0));
  EXPECT_EQ(file.FoodText(65535), kDeletedFoodText);
  const std::vector<std::string> lines = file.Lines();
  ASSERT_EQ(lines.size(), kMaxPersonalLines);
  EXPECT_EQ(lines.back(), "\"F64534\",35");
}

TEST_F(PersonalFoodFileTest, HugeLineReadsInPiecesOfTheLimit) {
  // 20 MB without a line end: as many reads as the limit allows, each at most 118 characters.
  const std::string contents(20'000'000, 'z');
  PersonalFoodFile file(Write(contents));
  EXPECT_EQ(file.lineCount(), kMaxPersonalLines);
  const std::optional<std::string> last = file.Line(kMaxPersonalLines - 1);
  ASSERT_TRUE(last.has_value());
  EXPECT_EQ(*last, std::string(kPersonalLineLimit, 'z'));
  EXPECT_EQ(file.Line(kMaxPersonalLines), std::nullopt);
}

TEST_F(PersonalFoodFileTest, NoLinesAreAddedBeyondTheLastCode) {
  std::string contents;
  for (std::size_t i = 0; i < kMaxPersonalLines; ++i) contents += "\"F\"\n";
  const fs::path path = Write(contents);
  PersonalFoodFile file(path);
  ASSERT_EQ(file.lineCount(), kMaxPersonalLines);
  Rewrite(path, contents + "\"G\"\n");
  EXPECT_EQ(file.Refresh(), PersonalFoodsGrowth{});
  EXPECT_EQ(file.lineCount(), kMaxPersonalLines);
}

}  // namespace
}  // namespace kelvora
