// Character classes and decimal numbers of outside text (files, arguments, file names), read
// byte by byte as the C library reads them in its "C" locale, whatever the user's locale.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace kelvora {

// Space, tab, new line, vertical tab, form feed, carriage return: isspace.
constexpr bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
// Space and tab, which part words on one line: isblank.
constexpr bool IsBlank(char c) { return c == ' ' || c == '\t'; }
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Whether a and b are the same but for the case of ASCII letters (strcasecmp).
bool SameIgnoringAsciiCase(std::string_view a, std::string_view b);

// text without the blanks and tabs at its ends.
std::string_view TrimBlanks(std::string_view text);
// The first word of text (up to a blank or a tab) and the rest after its blanks.
std::pair<std::string_view, std::string_view> SplitWord(std::string_view text);

// The lines of text one by one, each without its "\n"; a last line without a line end is a
// line too.
class TextLines {
 public:
  explicit TextLines(std::string_view text) : text_(text) {}
  // The next line; false at the end of the text.
  bool Next(std::string_view& line);
  // The number of the line Next gave last, from 1.
  std::size_t Number() const { return number_; }

 private:
  std::string_view text_;
  std::size_t number_ = 0;
};

// text with a blank in place of each ASCII control character (and DEL), to stay one field of
// one line.
std::string BlanksForControls(std::string_view text);

// The run of decimal digits at the start of text: how many digits it has, and its value,
// held at limit + 1 when larger, so that a long run neither overflows nor wraps.
struct LeadingDigits {
  std::size_t count = 0;
  std::uint64_t value = 0;
};
LeadingDigits ReadLeadingDigits(std::string_view text, std::uint64_t limit);

// The value of a text of digits only, held at limit + 1 when larger; nothing for an empty
// text or one with any other character.
std::optional<std::uint64_t> DigitsValue(std::string_view text, std::uint64_t limit);

}  // namespace kelvora
