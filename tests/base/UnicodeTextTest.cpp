#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace kelvora
