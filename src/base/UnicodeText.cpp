#include "base/UnicodeText.h"

#include <utf8proc.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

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

const utf8proc_uint8_t* Bytes(std::string_view text) {
  return reinterpret_cast<const utf8proc_uint8_t*>(text.data());
}

utf8proc_ssize_t Size(std::string_view text) { return static_cast<utf8proc_ssize_t>(text.size()); }

// Sixteen bytes, for the loops that go through whole files (GCC's and Clang's vectors).
using Block = signed char __attribute__((vector_size(16)));

bool AnyByte(Block block) {
  std::uint64_t halves[2];
  std::memcpy(halves, &block, sizeof halves);
  return (halves[0] | halves[1]) != 0;
}

// ASCII folded: upper-case letters lowered. A byte from 0x80 on is a negative char, no letter.
Block Lowered(Block block) { return block + ((block >= 'A') & (block <= 'Z') & kCaseOffset); }
char Lowered(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + kCaseOffset) : c; }

}  // namespace

// Sixty-four bytes at a time, looked at once, then eight: the test runs over every personal
// food line read and over whole parts of the file a search reads.
bool IsAscii(std::string_view text) {
  const char* const p = text.data();
  std::size_t i = 0;
  for (; i + 4 * sizeof(Block) <= text.size(); i += 4 * sizeof(Block)) {
    Block a, b, c, d;
    std::memcpy(&a, p + i, sizeof a);
    std::memcpy(&b, p + i + sizeof(Block), sizeof b);
    std::memcpy(&c, p + i + 2 * sizeof(Block), sizeof c);
    std::memcpy(&d, p + i + 3 * sizeof(Block), sizeof d);
    if (AnyByte((a | b | c | d) < 0)) return false;
  }
  constexpr std::uint64_t kHighBits = 0x8080808080808080u;
  for (; i + sizeof(std::uint64_t) <= text.size(); i += sizeof(std::uint64_t)) {
    std::uint64_t word = 0;
    std::memcpy(&word, p + i, sizeof word);
    if ((word & kHighBits) != 0) return false;
  }
  return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(i), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < kFirstNonAscii; });
}

char32_t CharacterAt(std::string_view text, std::size_t pos, std::size_t& length) {
  utf8proc_int32_t c = -1;
  const utf8proc_ssize_t n =
      utf8proc_iterate(Bytes(text) + pos, static_cast<utf8proc_ssize_t>(text.size() - pos), &c);
  // utf8proc_iterate reports an invalid sequence with a negative result, which becomes one bad
  // byte so that the caller can resume at the next.
  length = n > 0 ? static_cast<std::size_t>(n) : 1;
  return n > 0 ? static_cast<char32_t>(c) : kNoCharacter;
}

bool IsValidUtf8(std::string_view text) {
  if (IsAscii(text)) return true;
  for (std::size_t pos = 0; pos < text.size();) {
    if (static_cast<unsigned char>(text[pos]) < kFirstNonAscii) {
      ++pos;
      continue;
    }
    std::size_t length = 0;
    if (CharacterAt(text, pos, length) == kNoCharacter) return false;
    pos += length;
  }
  return true;
}

std::string TextAsUtf8(std::string_view bytes) {
  if (IsValidUtf8(bytes)) return std::string(bytes);
  std::string text;
  text.reserve(bytes.size() * 2);
  for (const char byte : bytes) {
    const auto c = static_cast<unsigned char>(byte);
    // Outside the gap a byte equals its code point: 0xE9 is U+00E9 and becomes the two bytes C3
    // A9. Inside it the table decides: 0x80 is U+20AC and takes three bytes.
    const utf8proc_int32_t code =
        c >= kFirstWindowsGap && c <= kLastWindowsGap ? kWindows1252High[c - kFirstWindowsGap] : c;
    utf8proc_uint8_t encoded[4];
    text.append(reinterpret_cast<const char*>(encoded),
                static_cast<std::size_t>(utf8proc_encode_char(code, encoded)));
  }
  return text;
}

bool AppendFoldedAscii(std::string& out, std::string_view text) {
  const std::size_t start = out.size();
  out.resize(start + text.size());
  char* to = out.data() + start;
  const char* from = text.data();
  // Sixteen bytes at a time: a search folds whole files. A byte from 0x80 on is a negative
  // char, neither an upper-case letter nor ASCII.
  Block seen{};
  std::size_t i = 0;
  for (; i + sizeof(Block) <= text.size(); i += sizeof(Block)) {
    Block block;
    std::memcpy(&block, from + i, sizeof block);
    seen |= block;
    block = Lowered(block);
    std::memcpy(to + i, &block, sizeof block);
  }
  bool ascii = !AnyByte(seen < 0);
  for (; i < text.size(); ++i) {
    const char c = from[i];
    ascii = ascii && static_cast<unsigned char>(c) < kFirstNonAscii;
    to[i] = Lowered(c);
  }
  if (!ascii) out.resize(start);
  return ascii;
}

namespace {

// FindText and FindFoldedAscii: sixteen places at a time, those where the first and the last
// byte of part are; only there the bytes between are compared.
template <bool kLower>
std::size_t Find(std::string_view text, std::string_view part) {
  const std::size_t size = part.size();
  if (size == 0) return 0;
  if (size > text.size()) return std::string_view::npos;
  if (!kLower && size == 1) return text.find(part.front());
  const char* const p = text.data();
  const auto byte = [](char c) { return kLower ? Lowered(c) : c; };
  // The bytes between the first and the last at i are part's.
  const auto between = [&](std::size_t i) {
    if (!kLower) return size < 2 || std::memcmp(p + i + 1, part.data() + 1, size - 2) == 0;
    for (std::size_t k = 1; k + 1 < size; ++k)
      if (Lowered(p[i + k]) != part[k]) return false;
    return true;
  };
  const std::size_t last = text.size() - size;  // the last place part could start
  const Block firsts = Block{} + part.front();
  const Block lasts = Block{} + part.back();
  // A byte is a lower-case letter of part in either case when it is one with the case bit
  // set; any other byte of part is itself alone.
  const auto caseBit = [](char c) {
    return static_cast<char>(kLower && c >= 'a' && c <= 'z' ? kCaseOffset : 0);
  };
  const Block firstCase = Block{} + caseBit(part.front());
  const Block lastCase = Block{} + caseBit(part.back());
  std::size_t i = 0;
  for (; i + sizeof(Block) <= last + 1; i += sizeof(Block)) {
    Block atFirst, atLast;
    std::memcpy(&atFirst, p + i, sizeof atFirst);
    std::memcpy(&atLast, p + i + size - 1, sizeof atLast);
    if (kLower) {
      atFirst |= firstCase;
      atLast |= lastCase;
    }
    const Block both = (atFirst == firsts) & (atLast == lasts);
    if (!AnyByte(both)) continue;
    for (std::size_t j = 0; j < sizeof(Block); ++j)
      if (both[j] != 0 && between(i + j)) return i + j;
  }
  for (; i <= last; ++i)
    if (byte(p[i]) == part.front() && byte(p[i + size - 1]) == part.back() && between(i)) return i;
  return std::string_view::npos;
}

}  // namespace

std::size_t FindText(std::string_view text, std::string_view part) {
  return Find<false>(text, part);
}

std::size_t FindFoldedAscii(std::string_view text, std::string_view part) {
  return Find<true>(text, part);
}

std::string FoldedText(std::string_view text) {
  std::string folded;
  AppendFolded(folded, text);
  return folded;
}

void AppendFolded(std::string& out, std::string_view text) {
  // Nearly every food name: folding is lowering, NFC changes nothing.
  if (AppendFoldedAscii(out, text)) return;
  if (!IsValidUtf8(text)) return AppendFolded(out, TextAsUtf8(text));
  utf8proc_uint8_t* mapped = nullptr;
  const utf8proc_ssize_t n = utf8proc_map(
      Bytes(text), Size(text), &mapped,
      static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE | UTF8PROC_CASEFOLD));
  const std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> owner(mapped, &std::free);
  if (n < 0) {  // out of memory: compared unfolded
    out += text;
    return;
  }
  out.append(reinterpret_cast<const char*>(mapped), static_cast<std::size_t>(n));
}

// Each entry is the end of a cluster, so a character that joins the one before moves the last
// entry instead of adding one. An "e" followed by the two-byte accent U+0301 first gives {1}, then
// {3}.
std::vector<std::size_t> CharacterEnds(std::string_view text) {
  std::vector<std::size_t> ends;
  ends.reserve(text.size());
  if (IsAscii(text)) {  // every byte a character, but for "\r\n"
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
      if (pos > 0 && text[pos] == '\n' && text[pos - 1] == '\r')
        ends.back() = pos + 1;
      else
        ends.push_back(pos + 1);
    }
    return ends;
  }
  utf8proc_int32_t state = 0;
  utf8proc_int32_t previous = -1;
  for (std::size_t pos = 0; pos < text.size();) {
    std::size_t length = 0;
    // The cast turns kNoCharacter into -1, so a negative value marks a bad byte. previous also
    // starts at -1, which makes the first character open a cluster.
    const auto c = static_cast<utf8proc_int32_t>(CharacterAt(text, pos, length));
    // A bad byte breaks on both sides; after a break the state may start again.
    const bool bad = c < 0 || previous < 0;
    if (bad) state = 0;
    // The order of the tests matters: bad is checked before the library call, so utf8proc never
    // receives a negative code point. state carries what earlier characters contribute to the
    // break rules and must survive from one round to the next.
    if (ends.empty() || bad || utf8proc_grapheme_break_stateful(previous, c, &state))
      ends.push_back(pos + length);
    else
      ends.back() = pos + length;
    previous = c;
    pos += length;
  }
  return ends;
}

std::size_t CharacterCount(std::string_view text) { return CharacterEnds(text).size(); }

}  // namespace kelvora
