// Word wrapping shared by every surface, so that a printer, a PDF file and the tests break a
// text into the same lines.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace kelvora {

// Width of a text on one line, in device units.
using TextMeasure = std::function<int(std::string_view)>;

// The lines of text word-wrapped to width, as DrawText does with DT_WORDBREAK | DT_NOPREFIX:
// a line breaks at the last blank that lets it fit (the blanks at the break are dropped), a
// word wider than width is broken inside itself (at least one character a line, never inside
// a UTF-8 sequence), and "\n", "\r\n" and "\r" always break. An empty text is one empty line.
// The lines point into text.
std::vector<std::string_view> WrapText(std::string_view text, int width,
                                       const TextMeasure& measure);

// A character of a UTF-8 text: its code point and its length in bytes. A byte that starts no
// valid sequence (also an overlong form, a surrogate or a value beyond U+10FFFF) is a
// character of its own with kInvalidCharacter.
struct Utf8Character {
  char32_t code = 0;
  std::size_t length = 0;  // 0 only for an empty text
};
inline constexpr char32_t kInvalidCharacter = 0xFFFFFFFF;
Utf8Character DecodeCharacter(std::string_view text);
// Number of characters of text, counted as DecodeCharacter reads them.
std::size_t CharacterCount(std::string_view text);

}  // namespace kelvora
