#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "base/UnicodeText.h"

namespace kelvora {
namespace {

TEST(TextAsUtf8, KeepsUtf8AndReadsAnythingElseAsWindows1252) {
  struct Case {
    std::string text, utf8;
  };
  const Case cases[] = {
      {"", ""},
      {"Apple pie (1 slice)", "Apple pie (1 slice)"},
      {"Cr\xC3\xA8me fra\xC3\xAE"
       "che",
       "Crème fraîche"},
      {"Caf\xE9 \x96 th\xE9", "Café – thé"},
      // One byte that is not UTF-8 makes the whole text Windows-1252.
      {"\xC3\xA9\xE9", "Ã©é"},
      {"\x81", "\xC2\x81"},            // unassigned in Windows-1252: its Latin-1 character
      {"\xED\xA0\x80", "í\xC2\xA0€"},  // a surrogate is no UTF-8
  };
  for (const Case& c : cases) EXPECT_EQ(TextAsUtf8(c.text), c.utf8) << c.text;
}

// Where Windows-1252 differs from Latin-1: its own characters, and five bytes it leaves
// undefined, which keep their Latin-1 meaning (the C1 controls U+0081, U+008D, U+008F, U+0090,
// U+009D) so that no byte is lost.
TEST(TextAsUtf8, Windows1252FromEightyToNinetyFHex) {
  const char* const characters[] = {
      "€", "\xC2\x81", "‚",        "ƒ", "„",        "…",        "†", "‡",        "ˆ", "‰", "Š",
      "‹", "Œ",        "\xC2\x8D", "Ž", "\xC2\x8F", "\xC2\x90", "‘", "’",        "“", "”", "•",
      "–", "—",        "˜",        "™", "š",        "›",        "œ", "\xC2\x9D", "ž", "Ÿ"};
  std::string all;
  std::string expected;
  for (int byte = 0x80; byte <= 0x9F; ++byte) {
    const std::string text(1, static_cast<char>(byte));
    const std::string character = characters[byte - 0x80];
    EXPECT_EQ(TextAsUtf8(text), character) << std::hex << byte;
    all += text;
    expected += character;
  }
  EXPECT_EQ(TextAsUtf8(all), expected);
  // In a name between letters, as a personal food line holds them.
  EXPECT_EQ(TextAsUtf8("Caf\xE9 \x9F\x81\x9D"), "Café Ÿ\xC2\x81\xC2\x9D");
}

// The searches go sixteen bytes at a time: texts of every length around that, and parts that
// occur often, at the edges, across blocks and not at all.
TEST(FindText, FindsWhatFindFinds) {
  std::mt19937 random(16);
  const char alphabet[] = {'a', 'b', 'c', '\0', '\x80', '\xFF'};
  for (int round = 0; round < 20000; ++round) {
    std::string text(random() % 70, ' ');
    for (char& c : text) c = alphabet[random() % (round % 2 == 0 ? 2 : std::size(alphabet))];
    std::string part(random() % 6, ' ');
    for (char& c : part) c = alphabet[random() % 3];
    if (random() % 4 == 0 && !text.empty()) {
      const std::size_t at = random() % text.size();
      part = text.substr(at, random() % (text.size() - at + 1));
    }
    SCOPED_TRACE(testing::PrintToString(text) + " / " + testing::PrintToString(part));
    // In a buffer of its own size, so that the sanitizer build sees a read past its end.
    const std::vector<char> exact(text.begin(), text.end());
    EXPECT_EQ(FindText(std::string_view(exact.data(), exact.size()), part),
              std::string_view(text).find(part));
  }
}

// The search of ASCII text in any case finds what a search of its folded copy finds: letters in
// either case, and bytes one bit away from a letter ("@" and "`") only as themselves.
TEST(FindText, InAsciiTextFindsWhatTheFoldedTextGives) {
  std::mt19937 random(26);
  const char alphabet[] = {'a', 'b', 'A', 'B', '@', '`', 'z', 'Z', '['};
  for (int round = 0; round < 20000; ++round) {
    std::string text(random() % 70, ' ');
    for (char& c : text) c = alphabet[random() % std::size(alphabet)];
    std::string part(random() % 6, ' ');
    for (char& c : part) c = alphabet[random() % std::size(alphabet)];
    if (random() % 4 == 0 && !text.empty()) {
      const std::size_t at = random() % text.size();
      part = text.substr(at, random() % (text.size() - at + 1));
    }
    part = FoldedText(part);
    SCOPED_TRACE(testing::PrintToString(text) + " / " + testing::PrintToString(part));
    const std::vector<char> exact(text.begin(), text.end());
    EXPECT_EQ(FindFoldedAscii(std::string_view(exact.data(), exact.size()), part),
              FindText(FoldedText(text), part));
  }
}

TEST(IsAscii, SeesAByteBeyondAsciiAnywhere) {
  for (std::size_t size = 0; size <= 150; ++size) {
    std::vector<char> text(size, 'x');
    EXPECT_TRUE(IsAscii(std::string_view(text.data(), text.size()))) << size;
    for (std::size_t at = 0; at < size; ++at) {
      text[at] = '\x80';
      EXPECT_FALSE(IsAscii(std::string_view(text.data(), text.size()))) << size << " " << at;
      text[at] = 'x';
    }
  }
}

TEST(FoldedText, AsciiIsLoweredSixteenBytesAtATimeAndAnythingElseIsFolded) {
  std::string upper, lower;
  for (int i = 0; i < 40; ++i) {
    const char c = static_cast<char>(' ' + (i * 7) % 95);  // printable ASCII, letters included
    upper += c;
    lower += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  for (std::size_t size = 0; size <= upper.size(); ++size) {
    std::string out = "x";
    EXPECT_TRUE(AppendFoldedAscii(out, upper.substr(0, size))) << size;
    EXPECT_EQ(out, "x" + lower.substr(0, size));
    // A byte beyond ASCII anywhere, in a block or after the last: nothing appended.
    for (std::size_t at = 0; at < size; ++at) {
      std::string text = upper.substr(0, size);
      text[at] = '\xC3';
      std::string untouched = "x";
      EXPECT_FALSE(AppendFoldedAscii(untouched, text)) << size << " " << at;
      EXPECT_EQ(untouched, "x");
    }
  }
  EXPECT_EQ(FoldedText("CR\xC3\x88ME Br\xC3\xBBL\xC3\x89"
                       "E"),
            "cr\xC3\xA8me br\xC3\xBBl\xC3\xA9"
            "e");
}

}  // namespace
}  // namespace kelvora
