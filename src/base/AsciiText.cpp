/*
 * Cuts up and reads outside text byte by byte, independent of the locale. Trimmed text, words and
 * lines are views into the caller's buffer, which must outlive them. DigitsValue adds a whole-text
 * check to ReadLeadingDigits.
 */
#include "base/AsciiText.h"

#include <algorithm>

namespace kelvora {

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool SameIgnoringAsciiCase(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [&](char x, char y) { return lower(x) == lower(y); });
}

std::pair<std::string_view, std::string_view> SplitWord(std::string_view text) {
  std::size_t end = 0;
  while (end < text.size() && !IsBlank(text[end])) ++end;
  return {text.substr(0, end), TrimBlanks(text.substr(end))};
}

bool TextLines::Next(std::string_view& line) {
  if (text_.empty()) return false;
  const std::size_t end = text_.find('\n');
  line = text_.substr(0, end);
  // "a\n" gives one line, with no empty one after it.
  text_.remove_prefix(end == std::string_view::npos ? text_.size() : end + 1);
  ++number_;
  return true;
}

std::string BlanksForControls(std::string_view text) {
  constexpr unsigned char kDelete = 0x7F;
  std::string line(text);
  for (char& c : line) {
    // Unsigned, since bytes from 0x80 up could be negative as char and UTF-8 text would be
    // blanked.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < ' ' || byte == kDelete) c = ' ';
  }
  return line;
}

LeadingDigits ReadLeadingDigits(std::string_view text, std::uint64_t limit) {
  constexpr std::uint64_t kBase = 10;
  LeadingDigits read;
  bool tooLarge = false;
  for (; read.count < text.size() && IsDigit(text[read.count]); ++read.count) {
    const auto digit = static_cast<std::uint64_t>(text[read.count] - '0');
    // Tested before multiplying, so nothing overflows: with limit 255, "256" reaches value 25 and
    // digit 6, and 25 > (255 - 6) / 10 = 24. Checking digit > limit first keeps the subtraction
    // from wrapping.
    if (tooLarge || digit > limit || read.value > (limit - digit) / kBase)
      tooLarge = true;
    else
      read.value = read.value * kBase + digit;
  }
  // Needs a limit below the largest 64-bit value.
  if (tooLarge) read.value = limit + 1;
  return read;
}

std::optional<std::uint64_t> DigitsValue(std::string_view text, std::uint64_t limit) {
  const LeadingDigits read = ReadLeadingDigits(text, limit);
  if (read.count == 0 || read.count != text.size()) return std::nullopt;
  return read.value;
}

}  // namespace kelvora
