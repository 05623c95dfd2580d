// Entries on the clipboard: the own form read back as written, refused from another food file
// and from hostile text, and the plain text a spreadsheet takes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "day/DayArchive.h"
#include "day/EntryClipboard.h"
#include "food/PersonalFoodFile.h"

namespace kelvora {
namespace {

namespace fs = std::filesystem;

using Refusal = DecodedEntries::Refusal;

// A personal food file of its own and the foods it names.
class Foods {
 public:
  // The random number keeps test programs running at the same time off each other's file. The
  // temporary stream closes at the end of its statement, so the lines are on disk before
  // PersonalFoodFile reads them.
  explicit Foods(const std::string& lines)
      : path_(fs::temp_directory_path() /
              ("kv_clip_" + std::to_string(std::random_device{}()) + ".txt")) {
    std::ofstream(path_, std::ios::binary) << lines;
    file_.emplace(path_);
    book_ = FoodBook(&*file_);
  }
  ~Foods() { fs::remove(path_); }
  // Refers to a member, so the Foods object must outlive its use. A temporary one lasts to the end
  // of the full expression, which is enough for a call that takes its book.
  const FoodBook& Book() const { return book_; }

 private:
  fs::path path_;
  std::optional<PersonalFoodFile> file_;
  FoodBook book_;
};

// The two lines get the codes 1000 and 1001. The second name contains a tab, the character that
// also separates fields, and has only two values; the others read as 0.
const std::string kMine = "\"Chili (1 bowl)\",450,500,30,40,20\n\"Tea\tgreen (1 cup)\",240,2\n";

TEST(EntryClipboard, TheOwnFormIsReadBackAsWritten) {
  const Foods mine(kMine);
  // 950 and 1005 name no food here, so they are written without a name and must still come back
  // unchanged.
  const std::vector<CFood> entries = {{161, 2.5f},    {1000, 0.1f}, {1001, 1.0f},
                                      {1000, 100.0f}, {950, 1.0f},  {1005, 3.0f}};
  const std::string text = EncodeEntries(mine.Book(), entries, "/home/me/userfood.txt");
  // A name follows only a personal food that has a line. It is the last field, so it can hold a
  // tab and still be read back whole.
  EXPECT_EQ(text,
            "Kelvora entries 1\n"
            "foods\t/home/me/userfood.txt\n"
            "161\t2.5\n"
            "1000\t0.1\tChili (1 bowl)\n"
            "1001\t1\tTea\tgreen (1 cup)\n"
            "1000\t100\tChili (1 bowl)\n"
            "950\t1\n"
            "1005\t3\n");
  const DecodedEntries decoded = DecodeEntries(text, mine.Book());
  EXPECT_EQ(decoded.refusal, Refusal::None) << PasteRefusalText(decoded);
  EXPECT_EQ(decoded.entries, entries);
  EXPECT_EQ(decoded.foodFile, "/home/me/userfood.txt");
  // The same foods in another file are the same foods.
  EXPECT_EQ(DecodeEntries(text, Foods(kMine + "\"More (1 oz)\",28\n").Book()).entries, entries);
  // No entries make a valid text of the two head lines, read back as an empty list and not as a
  // refusal.
  EXPECT_EQ(DecodeEntries(EncodeEntries(BuiltInFoods(), {}, ""), BuiltInFoods()).entries,
            std::vector<CFood>{});
}

TEST(EntryClipboard, PersonalFoodsOfAnotherFileAreRefused) {
  const Foods mine(kMine);
  // A personal code means whatever its file says, so the name copied with it is compared with the
  // name here. A difference refuses the paste, including when one side has no name at all.
  const struct {
    std::vector<CFood> entries;
    std::string otherFile;
    FoodCode code;
    std::string name, nameHere;
  } cases[] = {
      // Code 1000 is another food there.
      {{{34, 1.0f}, {1000, 1.0f}},
       "\"Apple pie (1 slice)\",155,405\n",
       1000,
       "Chili (1 bowl)",
       "Apple pie (1 slice)"},
      // No line has it there.
      {{{1001, 1.0f}}, "\"Chili (1 bowl)\",1\n", 1001, "Tea\tgreen (1 cup)", ""},
      // A food that had no line where it was copied would become one here.
      {{{1002, 1.0f}}, kMine + "\"Soup (1 cup)\",1\n", 1002, "", "Soup (1 cup)"},
  };
  for (const auto& c : cases) {
    const DecodedEntries decoded = DecodeEntries(
        EncodeEntries(mine.Book(), c.entries, "a/userfood.txt"), Foods(c.otherFile).Book());
    EXPECT_EQ(decoded.refusal, Refusal::OtherFoodFile);
    // One food that doesn't match refuses the whole text: in the first case 34 is a built-in food
    // and would be fine alone, but is not pasted either.
    EXPECT_TRUE(decoded.entries.empty());
    EXPECT_EQ(decoded.code, c.code);
    EXPECT_EQ(decoded.name, c.name);
    EXPECT_EQ(decoded.nameHere, c.nameHere);
  }
  const DecodedEntries refused =
      DecodeEntries(EncodeEntries(mine.Book(), std::vector<CFood>{{1000, 1.0f}}, "a/userfood.txt"),
                    BuiltInFoods());
  EXPECT_EQ(PasteRefusalText(refused),
            "The entries were copied with the personal food file a/userfood.txt, where the code "
            "1000 is \"Chili (1 bowl)\"; no food has it here. Entries of another food file are "
            "not pasted.");
}

TEST(EntryClipboard, HostileTextIsRefusedWithItsLine) {
  const std::string head = "Kelvora entries 1\nfoods\tf\n";
  const struct {
    std::string text;
    Refusal refusal;
    std::size_t line;
  } cases[] = {
      {"", Refusal::NotEntries, 1},
      {"Kelvora entries 2\nfoods\tf\n", Refusal::NotEntries, 1},
      {"Kelvora entries 1\r\nfoods\tf\n", Refusal::NotEntries, 1},
      {"Kelvora entries 1\n", Refusal::NotEntries, 2},
      {"Kelvora entries 1\nfood\tf\n", Refusal::NotEntries, 2},
      {head + "34\n", Refusal::NotEntries, 3},
      {head + "34\t\n", Refusal::NotEntries, 3},
      {head + "\n", Refusal::NotEntries, 3},
      {head + "34\t1\n\n", Refusal::NotEntries, 4},
      {head + "-1\t1\n", Refusal::NotEntries, 3},
      {head + "65536\t1\n", Refusal::NotEntries, 3},
      {head + "99999999999999999999999\t1\n", Refusal::NotEntries, 3},
      {head + "34\tnan\n", Refusal::NotEntries, 3},
      {head + "34\tinf\n", Refusal::NotEntries, 3},
      {head + "34\t0\n", Refusal::NotEntries, 3},
      {head + "34\t100.5\n", Refusal::NotEntries, 3},
      {head + "34\t1e400\n", Refusal::NotEntries, 3},
      {head + "34\t1x\n", Refusal::NotEntries, 3},
      {head + "34\t 1\n", Refusal::NotEntries, 3},
      {head + "34\t1\t" + std::string(600, 'x') + "\n", Refusal::NotEntries, 3},
      {std::string("Kelvora entries 1\nfoods\t") + std::string(5000, 'f') + "\n",
       Refusal::NotEntries, 2},
      {std::string(kEntriesTextLimit + 1, 'x'), Refusal::TooMany, 0},
  };
  // Amounts such as 0 and 100.5 are refused here, not limited as the day model does with an amount
  // it is given. Codes must fit 16 bits, so 65536 is out.
  for (const auto& c : cases) {
    const DecodedEntries decoded = DecodeEntries(c.text, BuiltInFoods());
    EXPECT_EQ(decoded.refusal, c.refusal) << c.text.substr(0, 60);
    EXPECT_EQ(decoded.line, c.line) << c.text.substr(0, 60);
    EXPECT_TRUE(decoded.entries.empty());
  }
  // The last line needs no line end; built-in foods carry no name to check.
  EXPECT_EQ(DecodeEntries(head + "34\t1e1\n161\t.5\tignored", BuiltInFoods()).entries,
            (std::vector<CFood>{{34, 10.0f}, {161, 0.5f}}));

  std::string full = head;
  // A full day's worth of entries is still accepted, and one more line turns it into TooMany, with
  // nothing kept.
  for (std::size_t i = 0; i < kMaxDayEntries; ++i) full += "34\t1\n";
  EXPECT_EQ(DecodeEntries(full, BuiltInFoods()).entries.size(), kMaxDayEntries);
  const DecodedEntries tooMany = DecodeEntries(full + "34\t1\n", BuiltInFoods());
  EXPECT_EQ(tooMany.refusal, Refusal::TooMany);
  EXPECT_EQ(PasteRefusalText(tooMany),
            "The clipboard holds more entries than the 32764 a day file can hold; nothing was "
            "pasted.");
}

TEST(EntryClipboard, PlainTextIsALineAnEntryApartByTabs) {
  const Foods mine(kMine);
  // The values are those of the amount eaten: 2 cups of tea give 480 and 4. The tab in its name
  // becomes a space, as it would push the numbers one column along in a spreadsheet. A personal
  // code without a line still gets a row, with a text in place of the name.
  EXPECT_EQ(
      EntriesPlainText(mine.Book(), std::vector<CFood>{{161, 2.5f}, {1001, 2.0f}, {1009, 1.0f}}),
      "Butter, pat (1 pat)\t2.5\t12\t87\t0\t0\t10\n"
      "Tea green (1 cup)\t2\t480\t4\t0\t0\t0\n"
      "Food has been deleted from personal database!\t1\t1\t0\t0\t0\t0\n");
  EXPECT_EQ(EntriesPlainText(BuiltInFoods(), {}), "");
}

}  // namespace
}  // namespace kelvora
