#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "base/UnicodeText.h"
#include "food/FoldedTexts.h"
#include "food/FoodSearch.h"
#include "food/FoodTable.h"
#include "food/Foods.h"
#include "food/PersonalFoodFile.h"

namespace kelvora {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

bool Contains(const Lines& lines, std::string_view line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The built-in part of a result: lines with codes below 908, in increasing code order.
Lines BuiltInPart(const Lines& lines) {
  Lines part;
  for (const std::string& line : lines)
    if (FoodTextCode(line) < kBuiltInFoodCount) part.push_back(line);
  return part;
}

TEST(FoodSearch, FoldedTextIsOneForEveryCaseAndEveryWayToWriteALetter) {
  const struct {
    std::string_view text, folded;
  } cases[] = {
      {"Honey Nut CHEERIOS, 3/4 cup [AZ@`az{]", "honey nut cheerios, 3/4 cup [az@`az{]"},
      {"\xC3\x84PFEL (1 St\xC3\xBC"
       "ck)",
       "\xC3\xA4pfel (1 st\xC3\xBC"
       "ck)"},                                                                   // Äpfel
      {"CR\xC3\x88ME", "cr\xC3\xA8me"},                                          // CRÈME
      {"\xD0\x91\xD0\x9E\xD0\xA0\xD0\xA9", "\xD0\xB1\xD0\xBE\xD1\x80\xD1\x89"},  // БОРЩ
      // Σ, σ and final ς are one letter; ß, ẞ and SS are one too.
      {"\xCE\xA3\xCF\x83\xCF\x82", "\xCF\x83\xCF\x83\xCF\x83"},
      {"Stra\xC3\x9F"
       "e STRASSE \xE1\xBA\x9E",
       "strasse strasse ss"},
      // A letter with a combining accent is the letter that has the accent (NFC).
      {"CAFE\xCC\x81 cafe\xCC\x81", "caf\xC3\xA9 caf\xC3\xA9"},
      // Not UTF-8: each byte is a Windows-1252 character ("\xC4" Ä, "\x8A" Š).
      {"\xC4pfel \x8A", "\xC3\xA4pfel \xC5\xA1"},
      {"caf\xC9 \xFF", "caf\xC3\xA9 \xC3\xBF"},
      // Characters without case stay.
      {"\xE2\x82\xAC 1\xC2\xBD \xF0\x9F\x8D\x8E", "\xE2\x82\xAC 1\xC2\xBD \xF0\x9F\x8D\x8E"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(FoldedText(c.text), c.folded) << c.text;
}

// Texts added together are the texts added one by one: ASCII ones folded in one pass, others
// each as Add folds it (a Windows-1252 byte in one text leaves the others UTF-8), the last one
// with or without its line feed.
TEST(FoldedTexts, TextsAddedTogetherAreTheTextsAddedOneByOne) {
  const std::vector<std::string> lists[] = {
      {"Apple PIE (1 slice)", "", "   Beer, LIGHT"},
      {"CAF\xC3\x89 au lait",
       "Stra\xC3\x9F"
       "e",
       "caf\xE9 \x8A"},
      {"x"},
  };
  const std::string_view wanted[] = {"",        " ",        "pie", "beer, light", "caf\xC3\xA9",
                                     "strasse", "\xC5\xA1", "x",   "zzz"};
  for (const std::vector<std::string>& texts : lists) {
    for (const bool ended : {true, false}) {
      FoldedTexts one;
      std::string joined;
      for (const std::string& text : texts) {
        one.Add(text);
        joined += text + '\n';
      }
      if (!ended) joined.pop_back();
      FoldedTexts all;
      all.AddSeparated(joined);
      SCOPED_TRACE(testing::PrintToString(joined));
      EXPECT_EQ(all.size(), one.size());
      EXPECT_EQ(all.bytes(), one.bytes());
      for (const std::string_view folded : wanted) {
        std::vector<std::size_t> byOne, byAll;
        one.ForEachContaining(folded, [&](std::size_t i) { byOne.push_back(i); });
        all.ForEachContaining(folded, [&](std::size_t i) { byAll.push_back(i); });
        EXPECT_EQ(byAll, byOne) << folded;
      }
    }
  }
}

TEST(FoodSearch, GroupsListTheirCodesInOrder) {
  Lines all;
  for (int g = 0; g < kFoodGroupCount; ++g) {
    const Lines lines = GroupFoodLines(g);
    EXPECT_EQ(lines.size(), FoodGroupIndex()[g].count) << g;
    all.insert(all.end(), lines.begin(), lines.end());
  }
  ASSERT_EQ(all.size(), static_cast<std::size_t>(kBuiltInFoodCount));
  for (int code = 0; code < kBuiltInFoodCount; ++code) {
    EXPECT_EQ(FoodTextCode(all[code]), code);
    EXPECT_EQ(all[code], BuiltInFoods().Text(static_cast<FoodCode>(code)));
  }
  EXPECT_EQ(GroupFoodLines(1).front(), "34;Beer, light (12 fl oz)");
  EXPECT_EQ(GroupFoodLines(28).back(), "907;Yeast, brewer's, dry (1 tbsp)");
  const Lines veal = GroupFoodLines(19);
  ASSERT_EQ(veal.size(), 2u);
  EXPECT_EQ(FoodTextCode(veal[0]), 617);
  EXPECT_EQ(FoodTextCode(veal[1]), 618);
  EXPECT_TRUE(GroupFoodLines(-1).empty());
  EXPECT_TRUE(GroupFoodLines(kFoodGroupCount).empty());
}

TEST(FoodSearch, BuiltInFoodsMatchOnTheirTextAfterTheCode) {
  struct Case {
    std::string_view text;
    std::vector<int> found, notFound;
  };
  const Case cases[] = {
      {"BEER", {34}, {37}},
      {"beer, LIGHT (12 fl oz)", {34}, {}},
      {"(1 Tbsp)", {824, 907}, {34}},
      {"coffee", {37}, {34}},
      // Digits of the code, and its ";", are not part of the compared text.
      {"34", {}, {34}},
      {"34;beer", {}, {34}},
      {";", {}, {34, 37, 907}},
      // The code becomes blanks: four of them only fit before codes of three digits.
      {"    ", {161, 436, 907}, {34, 37}},
      {"   beer", {34}, {}},
  };
  for (const Case& c : cases) {
    const Lines found = SearchFoods(c.text, nullptr);
    for (int code : c.found)
      EXPECT_TRUE(Contains(found, BuiltInFoods().Text(code))) << c.text << " " << code;
    for (int code : c.notFound)
      EXPECT_FALSE(Contains(found, BuiltInFoods().Text(code))) << c.text << " " << code;
    int previous = -1;
    for (const std::string& line : found) {
      const int code = FoodTextCode(line);
      EXPECT_GT(code, previous) << c.text;
      previous = code;
      EXPECT_EQ(line, BuiltInFoods().Text(static_cast<FoodCode>(code)));
    }
  }
}

TEST(FoodSearch, EmptyTextOrOneBlankFindsEveryBuiltInFood) {
  for (std::string_view text : {"", " "}) {
    const Lines found = SearchFoods(text, nullptr);
    ASSERT_EQ(found.size(), static_cast<std::size_t>(kBuiltInFoodCount)) << '"' << text << '"';
    for (int code = 0; code < kBuiltInFoodCount; ++code) EXPECT_EQ(FoodTextCode(found[code]), code);
  }
}

class FoodSearchWithFile : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = fs::temp_directory_path() /
            ("kv_search_" + std::to_string(std::random_device{}()) + ".txt");
  }
  void TearDown() override { fs::remove(path_); }

  void Write(const std::string& contents) {
    std::ofstream(path_, std::ios::binary | std::ios::trunc) << contents;
  }

  fs::path path_;
};

const std::string kFoods =
    "\"Apple pie (1 slice)\",155,405,3,60,18\n"
    "\"Tea\",1\n"
    "\"APPLE sauce (1 cup)\",244\r\n"
    "\"Pear 155\"\n"
    "\"Green apple, no closing quote\n";

TEST_F(FoodSearchWithFile, PersonalFoodsFollowInFileOrderWithTheirNamesAsRead) {
  Write(kFoods);
  PersonalFoodFile file(path_);
  ASSERT_EQ(file.lineCount(), 5);

  const Lines found = SearchFoods("aPPle", &file);
  const Lines builtIn = BuiltInPart(found);
  EXPECT_TRUE(Contains(builtIn, "231;Apple juice, bottled or canned (1 cup)"));
  ASSERT_EQ(found.size(), builtIn.size() + 3);
  EXPECT_TRUE(std::equal(builtIn.begin(), builtIn.end(), found.begin()));
  EXPECT_EQ(found[builtIn.size()], "1000;Apple pie (1 slice)");
  EXPECT_EQ(found[builtIn.size() + 1], "1002;APPLE sauce (1 cup)");
  EXPECT_EQ(found[builtIn.size() + 2], "1004;Green apple, no closing quote");

  // Only the name is searched, not the numbers after it.
  const Lines numbers = SearchFoods("155", &file);
  EXPECT_FALSE(Contains(numbers, "1000;Apple pie (1 slice)"));
  EXPECT_TRUE(Contains(numbers, "1003;Pear 155"));

  const Lines all = SearchFoods("", &file);
  ASSERT_EQ(all.size(), kBuiltInFoodCount + 5u);
  EXPECT_EQ(all[kBuiltInFoodCount + 1], "1001;Tea");
}

// The search text and the names compare in any case, also beyond ASCII, however an accent is
// written, and a name stored in Windows-1252 matches the same text typed in UTF-8; the names
// come back in UTF-8.
TEST_F(FoodSearchWithFile, PersonalNamesMatchInAnyCaseOfAnyLetter) {
  Write(
      "\"\xC3\x84pfel (1 St\xC3\xBC"
      "ck)\",150,80\n"  // Äpfel (1 Stück)
      "\"CR\xC3\x88ME fra\xC3\x8E"
      "che\",30,100\n"                                        // CRÈME fraÎche
      "\"\xC4pfelmus\",100,70\n"                              // Äpfelmus in Windows-1252
      "\"\xCE\x9C\xCE\x95\xCE\x9B\xCE\x99\xCE\xA3\",20,60\n"  // ΜΕΛΙΣ
      "\"Caf\xC3\xA9 au lait (1 cup)\",240,120\n"             // Café, é as one character
      "\"CAF\xC3\x89 NOIR (1 cup)\",240,5\n"                  // CAFÉ
      "\"Cafe\xCC\x81 cr\xC3\xA8me (1 cup)\",240,150\n"       // Café, é with an accent
      "\"Caf\xE9 glac\xE9 (1 cup)\",200,180\n");              // in Windows-1252
  PersonalFoodFile file(path_);
  const auto personal = [&](std::string_view text) {
    const Lines found = SearchFoods(text, &file);
    return Lines(found.begin() + static_cast<std::ptrdiff_t>(BuiltInPart(found).size()),
                 found.end());
  };
  const Lines apples{
      "1000;\xC3\x84pfel (1 St\xC3\xBC"
      "ck)",
      "1002;\xC3\x84pfelmus"};
  EXPECT_EQ(personal("\xC3\xA4pfel"), apples);   // äpfel
  EXPECT_EQ(personal("\xC3\x84PFEL"), apples);   // ÄPFEL
  EXPECT_EQ(personal("\xE4pfel"), apples);       // äpfel in Windows-1252
  EXPECT_EQ(personal("a\xCC\x88pfel"), apples);  // ä with a combining diaeresis
  EXPECT_EQ(personal("st\xC3\x9C"
                     "CK"),
            Lines{"1000;\xC3\x84pfel (1 St\xC3\xBC"
                  "ck)"});
  EXPECT_EQ(personal("cr\xC3\xA8me FRA\xC3\xAE"
                     "CHE"),
            Lines{"1001;CR\xC3\x88ME fra\xC3\x8E"
                  "che"});
  EXPECT_EQ(personal("\xCE\xBC\xCE\xB5\xCE\xBB\xCE\xB9\xCF\x82"),  // μελις, final sigma
            Lines{"1003;\xCE\x9C\xCE\x95\xCE\x9B\xCE\x99\xCE\xA3"});
  // "café" found however its é is written, in the search or in the file.
  const Lines cafes{"1004;Caf\xC3\xA9 au lait (1 cup)", "1005;CAF\xC3\x89 NOIR (1 cup)",
                    "1006;Cafe\xCC\x81 cr\xC3\xA8me (1 cup)",
                    "1007;Caf\xC3\xA9 glac\xC3\xA9 (1 cup)"};
  for (std::string_view typed : {"cafe\xCC\x81", "CAFE\xCC\x81", "caf\xC3\xA9", "CAF\xC3\x89"})
    EXPECT_EQ(personal(typed), cafes) << typed;
  EXPECT_EQ(personal("e\xCC\x81 cr"), Lines{"1006;Cafe\xCC\x81 cr\xC3\xA8me (1 cup)"});
  // A letter is never matched by a piece of another: "e" is not "é".
  EXPECT_TRUE(personal("cafe ").empty());
  EXPECT_TRUE(personal("\xC3").empty());
  EXPECT_TRUE(personal("apfel").empty());
}

// The search and the personal list have the lines read, those added at the end of the file
// since its first search included, and whatever they list can be eaten under its name.
TEST_F(FoodSearchWithFile, SearchAndListHaveTheLinesRead) {
  Write("\"Tea\",1\n\"Mint\",1\n");
  PersonalFoodFile file(path_);
  const auto personal = [&](std::string_view text) {
    const Lines found = SearchFoods(text, &file);
    return Lines(found.begin() + static_cast<std::ptrdiff_t>(BuiltInPart(found).size()),
                 found.end());
  };
  EXPECT_EQ(personal("tea"), Lines{"1000;Tea"});
  Write("\"Tea\",1\n\"Mint\",1\n\"Green tea\",2\n\"Iced TEA\",3\n");
  EXPECT_EQ(personal("tea"), Lines{"1000;Tea"});  // not looked at yet
  ASSERT_EQ(file.Refresh().added, 2u);
  EXPECT_EQ(personal("tea"), (Lines{"1000;Tea", "1002;Green tea", "1003;Iced TEA"}));
  EXPECT_EQ(SearchFoods("", &file).size(), kBuiltInFoodCount + 4u);
  const Lines listed = PersonalFoodLines(file);
  EXPECT_EQ(listed, (Lines{"1000;Tea", "1001;Mint", "1002;Green tea", "1003;Iced TEA"}));
  for (const std::string& line : listed) {
    const auto code = static_cast<FoodCode>(std::stoi(line));
    EXPECT_TRUE(file.Names(code)) << line;
    EXPECT_EQ(file.FoodText(code), line);
  }

  // Changed before its end: the foods stay as they were read.
  Write("\"Black tea\",1\n");
  EXPECT_TRUE(file.Refresh().changedElsewhere);
  EXPECT_EQ(PersonalFoodLines(file), listed);
  EXPECT_EQ(personal("black"), Lines{});
}

TEST_F(FoodSearchWithFile, PersonalListHasTheLinesInFileOrder) {
  Write(kFoods);
  PersonalFoodFile file(path_);
  EXPECT_EQ(PersonalFoodLines(file),
            (Lines{"1000;Apple pie (1 slice)", "1001;Tea", "1002;APPLE sauce (1 cup)",
                   "1003;Pear 155", "1004;Green apple, no closing quote"}));
  Write("");
  EXPECT_TRUE(PersonalFoodLines(PersonalFoodFile(path_)).empty());
  EXPECT_EQ(SearchFoods("", &file).size(), kBuiltInFoodCount + 5u);
}

TEST_F(FoodSearchWithFile, WithoutAFileOnlyBuiltInFoodsAreSearched) {
  PersonalFoodFile file(path_);  // nothing written: missing
  ASSERT_FALSE(file.isOpen());
  EXPECT_TRUE(PersonalFoodLines(file).empty());
  EXPECT_EQ(SearchFoods("", &file).size(), static_cast<std::size_t>(kBuiltInFoodCount));
}

TEST_F(FoodSearchWithFile, FoundCodesStayWithinSixteenBits) {
  std::string contents;
  for (int i = 0; i < 66000; ++i) contents += "\"F" + std::to_string(i) + "\"\n";
  Write(contents);
  PersonalFoodFile file(path_);
  const Lines found = SearchFoods("f", &file);
  const std::size_t builtIn = BuiltInPart(found).size();
  ASSERT_EQ(found.size(), builtIn + kMaxPersonalLines);
  EXPECT_EQ(found.back(), "65534;F64534");
}

// kvtool's search reads the file once in parts: it finds what the program's food book finds,
// however the file's lines fall across its parts, in files of ASCII alone (searched as read)
// and of other characters too (name by name).
TEST_F(FoodSearchWithFile, ASearchOfTheFileAsItIsFindsWhatTheFoodBookFinds) {
  const std::vector<std::string> ascii = {"Apple", "tea", "RAW", "ra", "w", " ", ",", "\"", "\r"};
  std::vector<std::string> mixed = ascii;
  mixed.insert(mixed.end(), {"CAF\xC3\x89", "caf\xE9", "\xCE\xB1\xCE\xB2", std::string(1, '\0')});
  for (const bool onlyAscii : {true, false}) {
    SCOPED_TRACE(onlyAscii ? "ASCII" : "mixed");
    const std::vector<std::string>& words = onlyAscii ? ascii : mixed;
    // Lines longer than a part of the search's reading, UTF-8 and not (or ASCII).
    const std::string longEnd = onlyAscii ? "ab" : "\xCE\xB1";
    const std::string longerEnd = onlyAscii ? "e" : "\xE9";
    std::mt19937 random(27);
    std::string contents;
    for (int i = 0; i < 12000; ++i) {
      std::string line = "\"";
      const std::size_t size = random() % 7 == 0 ? 100 + random() % 300 : random() % 60;
      while (line.size() < size) line += words[random() % words.size()];
      contents += line + "\",1,2" + (random() % 3 == 0 ? "\r\n" : "\n");
      if (i == 5000) contents += std::string(70000, 'w') + longEnd + "\n";
      if (i == 9000) contents += "\"" + std::string(140000, 'W') + longerEnd + "\n";
    }
    contents += "\"Apple raw, without its line end";
    Write(contents);
    const PersonalFoodFile file(path_);
    ASSERT_GT(file.lineCount(), 14000);
    for (std::string_view text :
         {"apple", "CAFÉ", "\xCE\xB1", "raw", "w", "", "\"", "zzz", "a\",1", "\r", "e raw"}) {
      SCOPED_TRACE(text);
      EXPECT_EQ(SearchFoodsInFile(text, path_), SearchFoods(text, &file));
    }
  }
  EXPECT_EQ(SearchFoodsInFile("", path_.string() + ".missing"), SearchFoods("", nullptr));
}

}  // namespace
}  // namespace kelvora
