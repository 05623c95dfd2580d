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
// word wider than width is broken inside itself (at least one character a line, between the
// characters of CharacterEnds, base/UnicodeText.h), and "\n", "\r\n" and "\r" always
// break. An empty text is one empty line. The lines point into text.
std::vector<std::string_view> WrapText(std::string_view text, int width,
                                       const TextMeasure& measure);

}  // namespace kelvora
