#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "base/UnicodeText.h"
#include "printout/ReportFont.h"
#include "printout/TextLayout.h"

namespace kelvora {
namespace {

// Ten units a character.
int Measure(std::string_view text) { return 10 * static_cast<int>(CharacterCount(text)); }

TEST(TextLayout, WrapsAsDrawTextWithWordBreak) {
  struct Case {
    std::string_view text;
    int width;
    std::vector<std::string_view> lines;
  };
  const Case cases[] = {
      {"", 50, {""}},
      {"abc", 50, {"abc"}},
      {"ab cd", 50, {"ab cd"}},  // exactly the width fits
      {"abc def", 50, {"abc", "def"}},
      {"ab   cd", 50, {"ab", "cd"}},  // the blanks at a break are dropped
      {"  ab", 50, {"  ab"}},
      {"ab cd ", 50, {"ab cd"}},
      {"abc defgh", 50, {"abc", "defgh"}},
      {"a b c d e f", 30, {"a b", "c d", "e f"}},
      // A word wider than the line is broken where the width ends.
      {"abcdefghij", 50, {"abcde", "fghij"}},
      {"abcdefg hi", 50, {"abcde", "fg hi"}},
      {"ab", 0, {"a", "b"}},
      // Line breaks always break, also empty lines.
      {"a\nb", 50, {"a", "b"}},
      {"a\r\nb", 50, {"a", "b"}},
      {"a\rb", 50, {"a", "b"}},
      {"a\n\nb", 50, {"a", "", "b"}},
      {"abc def\nghi", 50, {"abc", "def", "ghi"}},
      // Characters, not bytes: never inside a UTF-8 sequence, nor between a letter and its
      // combining accent.
      {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
       50,
       {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xA9"}},
      {"abcde\xCC\x81"
       "f",
       50,
       {"abcde\xCC\x81", "f"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(WrapText(c.text, c.width, Measure), c.lines) << c.text << " / " << c.width;
}

TEST(TextLayout, CharactersAreWhatAReaderSeesAsOne) {
  struct Case {
    std::string_view text;
    std::vector<std::size_t> ends;
  };
  const Case cases[] = {
      {"", {}},
      {"Ab", {1, 2}},
      {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", {2, 5, 9}},  // é € and an emoji
      {"e\xCC\x81x", {3, 4}},                               // e with a combining accent
      {"\r\n\n", {2, 3}},
      // A byte that starts no valid sequence stands alone, also within a broken one.
      {"a\xFF\xC3", {1, 2, 3}},
      {"\xE2\x82"
       "b",
       {1, 2, 3}},
      {"\xED\xA0\x80", {1, 2, 3}},  // a surrogate
      {"\xCC\x81", {2}},            // an accent on nothing
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CharacterEnds(c.text), c.ends) << c.text;
    EXPECT_EQ(CharacterCount(c.text), c.ends.size()) << c.text;
  }
}

TEST(ReportFont, DefaultDescriptionAndVariants) {
  const FontDescription base = DefaultReportFont({97, 42, 3});
  FontDescription expected;
  expected.height = 97;
  expected.weight = 400;
  expected.pitchAndFamily = 16;
  expected.face = "Times New Roman";
  EXPECT_EQ(base, expected);

  FontDescription variant = base;
  variant.weight = 600;
  EXPECT_EQ(WeightVariant(base, 600), variant);
  variant = base;
  variant.italic = true;
  EXPECT_EQ(ItalicVariant(base), variant);
  variant = base;
  variant.height = 121;  // 97 * 5 / 4
  variant.weight = 900;
  EXPECT_EQ(TitleVariant(base), variant);
  variant = base;
  variant.height = 77;  // 97 * 4 / 5
  variant.italic = true;
  EXPECT_EQ(FootnoteVariant(base), variant);

  // A chosen font may give its size as a character height (below zero); the variants of a
  // bold base keep the other fields of that base.
  FontDescription chosen = base;
  chosen.height = -83;
  chosen.weight = 700;
  chosen.face = "Liberation Sans";
  EXPECT_EQ(TitleVariant(chosen).height, -103);
  EXPECT_EQ(FootnoteVariant(chosen).height, -66);
  EXPECT_EQ(FootnoteVariant(chosen).weight, 700);
  EXPECT_EQ(ItalicVariant(chosen).face, "Liberation Sans");
}

}  // namespace
}  // namespace kelvora
