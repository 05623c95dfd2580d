/*
 * Checks the byte-level text helpers: reading digits against a limit, splitting text into lines
 * and words, classifying characters and comparing without case. The number cases are a table run
 * through one loop, with the input streamed into each failure. The digit readers report a number
 * that is too large as limit + 1 instead of failing, so the tests pin both the value and how far
 * reading went. Line reading is the one helper here with state: Next moves on, and Number then
 * tells which line was read.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "base/AsciiText.h"

namespace kelvora {
namespace {

constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();

TEST(AsciiText, LeadingDigitsStopAtTheFirstOtherByteAndHoldPastTheLimit) {
  struct Case {
    std::string_view text;
    std::uint64_t limit;
    std::size_t count;
    std::uint64_t value;
  };
  // With limit 100 the 23 nines give value 101, yet count is 23: digits are still consumed after
  // the value is held, so the caller can find the end of the number. The case with kMax - 1 is the
  // largest limit whose limit + 1 still fits in 64 bits.
  const Case cases[] = {
      {"", 100, 0, 0},
      {"abc", 100, 0, 0},
      {"42abc", 100, 2, 42},
      {"007", 100, 3, 7},
      {"100", 100, 3, 100},
      {"101", 100, 3, 101},  // limit + 1: too large
      {"99999999999999999999999", 100, 23, 101},
      {"18446744073709551615", kMax - 1, 20, kMax},
      {"5", 0, 1, 1},
      {"0", 0, 1, 0},
      {"1 2", 100, 1, 1},
      {"\xd9\xa3", 100, 0, 0},  // an Arabic-Indic digit is no digit here
  };
  for (const Case& c : cases) {
    const LeadingDigits read = ReadLeadingDigits(c.text, c.limit);
    EXPECT_EQ(read.count, c.count) << c.text;
    EXPECT_EQ(read.value, c.value) << c.text;
  }
}

TEST(AsciiText, DigitsValueTakesDigitsOnly) {
  EXPECT_EQ(DigitsValue("65535", 65535), 65535u);
  // Too large is 65536, limit + 1, and not nullopt, which is kept for text that is no plain
  // number.
  EXPECT_EQ(DigitsValue("65536", 65535), 65536u);
  for (std::string_view text : {"", " 1", "1 ", "+1", "-1", "0x10", "1e2", "1.0"})
    EXPECT_EQ(DigitsValue(text, 65535), std::nullopt) << text;
}

TEST(AsciiText, CharacterClassesAreTheCLocales) {
  for (char c : std::string_view(" \t\n\v\f\r")) EXPECT_TRUE(IsSpace(c)) << int(c);
  for (char c : std::string_view("a0\x1f\x7f\xa0")) EXPECT_FALSE(IsSpace(c)) << int(c);
  EXPECT_TRUE(IsBlank(' ') && IsBlank('\t'));
  EXPECT_FALSE(IsBlank('\n') || IsBlank('\r'));
}

TEST(AsciiText, LinesAndWords) {
  // Empty lines count; a CR stays for the reader; a last line needs no line end.
  TextLines lines("one\n\ntwo\r\nthree");
  std::vector<std::pair<std::size_t, std::string_view>> seen;
  // Next runs in the loop condition, so Number() already belongs to the line just read and starts
  // at 1.
  for (std::string_view line; lines.Next(line);) seen.emplace_back(lines.Number(), line);
  const std::vector<std::pair<std::size_t, std::string_view>> expected = {
      {1, "one"}, {2, ""}, {3, "two\r"}, {4, "three"}};
  EXPECT_EQ(seen, expected);
  std::string_view line;
  EXPECT_FALSE(TextLines("").Next(line));
  TextLines ended("x\n");
  EXPECT_TRUE(ended.Next(line));
  EXPECT_FALSE(ended.Next(line)) << "no empty line after the last line end";

  using Split = std::pair<std::string_view, std::string_view>;
  // The whole blank run after the word goes, and so does the trailing blank, but the two blanks
  // inside the rest stay.
  EXPECT_EQ(SplitWord("food 34  1 Beer "), Split("food", "34  1 Beer"));
  EXPECT_EQ(SplitWord("date\t180"), Split("date", "180"));
  EXPECT_EQ(SplitWord("alone"), Split("alone", ""));
  EXPECT_EQ(SplitWord(" lead"), Split("", "lead"));
}

TEST(AsciiText, SameIgnoringAsciiCaseFoldsLettersOnly) {
  EXPECT_TRUE(SameIgnoringAsciiCase("Weight Kg", "wEIGHT kG"));
  EXPECT_TRUE(SameIgnoringAsciiCase("", ""));
  EXPECT_FALSE(SameIgnoringAsciiCase("kv2", "kv"));
  EXPECT_FALSE(SameIgnoringAsciiCase("[", "{")) << "0x20 apart, but no letters";
  // The second bytes, 0xa9 and 0x89, also differ by just 0x20, so folding by that bit alone would
  // wrongly match them.
  EXPECT_FALSE(SameIgnoringAsciiCase("\xc3\xa9", "\xc3\x89")) << "no case beyond ASCII";
}

}  // namespace
}  // namespace kelvora
