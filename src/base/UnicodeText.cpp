#include "base/UnicodeText.h"

#include <locale.h>
#include <wctype.h>

namespace kelvora {
namespace {

constexpr unsigned char kFirstNonAscii = 0x80;
constexpr unsigned char kFirstWindowsGap = 0x80;  // 0x80..0x9F differ from Latin-1
constexpr unsigned char kLastWindowsGap = 0x9F;
constexpr char kCaseOffset = 'a' - 'A';

// Windows-1252 0x80..0x9F.
constexpr char16_t kWindows1252High[] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

bool InRange(unsigned char c, unsigned char low, unsigned char high) {
  return c >= low && c <= high;
}

// The C.UTF-8 locale carries the simple mappings of the Unicode character database; asked
// for by name, it does not follow the user's locale settings. Without it (a system that
// lacks the locale) only ASCII letters are mapped.
locale_t CaseLocale() {
  static const locale_t locale = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
  return locale;
}

}  // namespace

std::size_t Utf8SequenceLength(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) -> unsigned char {
    return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0;
  };
  const unsigned char lead = byte(0);
  const auto tail = [&](std::size_t k) { return InRange(byte(k), 0x80, 0xBF); };
  if (lead < kFirstNonAscii) return i < text.size() ? 1 : 0;
  if (InRange(lead, 0xC2, 0xDF)) return tail(1) ? 2 : 0;
  if (lead == 0xE0) return InRange(byte(1), 0xA0, 0xBF) && tail(2) ? 3 : 0;
  if (lead == 0xED) return InRange(byte(1), 0x80, 0x9F) && tail(2) ? 3 : 0;
  if (InRange(lead, 0xE1, 0xEF)) return tail(1) && tail(2) ? 3 : 0;
  if (lead == 0xF0) return InRange(byte(1), 0x90, 0xBF) && tail(2) && tail(3) ? 4 : 0;
  if (InRange(lead, 0xF1, 0xF3)) return tail(1) && tail(2) && tail(3) ? 4 : 0;
  if (lead == 0xF4) return InRange(byte(1), 0x80, 0x8F) && tail(2) && tail(3) ? 4 : 0;
  return 0;
}

char32_t Windows1252ToUnicode(unsigned char c) {
  return InRange(c, kFirstWindowsGap, kLastWindowsGap) ? kWindows1252High[c - kFirstWindowsGap]
                                                       : static_cast<char32_t>(c);
}

char32_t DecodeCharacter(std::string_view text, std::size_t i, std::size_t& length) {
  const auto lead = static_cast<unsigned char>(text[i]);
  length = Utf8SequenceLength(text, i);
  if (length == 0) {
    length = 1;
    return Windows1252ToUnicode(lead);
  }
  if (length == 1) return lead;
  // The lead byte keeps 7 - length bits, every following byte 6.
  char32_t c = lead & (0x7Fu >> length);
  for (std::size_t k = 1; k < length; ++k)
    c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
  return c;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string TextAsUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t length = Utf8SequenceLength(text, i);
    if (length == 0) break;
    i += length;
  }
  if (i == text.size()) return std::string(text);
  std::string decoded;
  decoded.reserve(text.size() + text.size() / 2);
  for (const char c : text)
    AppendUtf8(decoded, Windows1252ToUnicode(static_cast<unsigned char>(c)));
  return decoded;
}

char32_t SimpleCaseFold(char32_t c) {
  if (c < kFirstNonAscii) return c >= 'A' && c <= 'Z' ? c + kCaseOffset : c;
  const locale_t locale = CaseLocale();
  if (locale == locale_t{}) return c;
  const auto upper = ::towupper_l(static_cast<wint_t>(c), locale);
  return static_cast<char32_t>(::towlower_l(upper, locale));
}

}  // namespace kelvora
