#include "printout/TextLayout.h"

#include "base/UnicodeText.h"

namespace kelvora {
namespace {

// Words part at spaces only: a tab or a line break in a name is no place to wrap.
bool IsWordSpace(char c) { return c == ' '; }

// The longest start of word that fits width, at least one character.
std::size_t FittingPrefix(std::string_view word, int width, const TextMeasure& measure) {
  const std::vector<std::size_t> ends = CharacterEnds(word);
  std::size_t low = 0;  // ends[low] is known to be taken: the first character always is
  std::size_t high = ends.size() - 1;
  while (low < high) {
    const std::size_t mid = low + (high - low + 1) / 2;
    if (measure(word.substr(0, ends[mid])) <= width)
      low = mid;
    else
      high = mid - 1;
  }
  return ends[low];
}

void WrapParagraph(std::string_view text, int width, const TextMeasure& measure,
                   std::vector<std::string_view>& lines) {
  std::size_t start = 0;
  while (true) {
    std::size_t fitEnd = std::string_view::npos;  // end of the last word that fits
    std::size_t pos = start;
    bool broken = false;
    while (true) {
      std::size_t wordStart = pos;
      while (wordStart < text.size() && IsWordSpace(text[wordStart])) ++wordStart;
      if (wordStart == text.size()) break;
      std::size_t wordEnd = wordStart;
      while (wordEnd < text.size() && !IsWordSpace(text[wordEnd])) ++wordEnd;
      if (measure(text.substr(start, wordEnd - start)) <= width) {
        fitEnd = wordEnd;
        pos = wordEnd;
        continue;
      }
      if (fitEnd != std::string_view::npos) {
        lines.push_back(text.substr(start, fitEnd - start));
        start = wordStart;
      } else {
        // Not even the first word fits: it is broken where the width ends.
        const std::size_t end =
            start + FittingPrefix(text.substr(start, wordEnd - start), width, measure);
        lines.push_back(text.substr(start, end - start));
        start = end;
        if (start == text.size()) return;  // the word was the paragraph's last
      }
      broken = true;
      break;
    }
    if (broken) continue;
    lines.push_back(fitEnd == std::string_view::npos ? text.substr(start)
                                                     : text.substr(start, fitEnd - start));
    return;
  }
}

}  // namespace

std::vector<std::string_view> WrapText(std::string_view text, int width,
                                       const TextMeasure& measure) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      WrapParagraph(text.substr(start), width, measure, lines);
      return lines;
    }
    WrapParagraph(text.substr(start, end - start), width, measure, lines);
    start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
}

}  // namespace kelvora
