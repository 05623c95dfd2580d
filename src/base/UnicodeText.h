// The texts of food names and searches: UTF-8 where they are valid UTF-8, and byte by byte
// Windows-1252 (the character set of older personal food files) where they are not.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kelvora {

// Length of the well-formed UTF-8 sequence at text[i], or 0 when there is none (no overlong
// forms, no surrogates, nothing above U+10FFFF). ASCII counts as sequences of one.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i);
// The character of a byte in Windows-1252; its five unassigned bytes keep their Latin-1 code
// points.
char32_t Windows1252ToUnicode(unsigned char c);
// The character at text[i] and how many bytes it takes (a byte that starts no UTF-8 sequence
// is one Windows-1252 character). i must be below text.size().
char32_t DecodeCharacter(std::string_view text, std::size_t i, std::size_t& length);
void AppendUtf8(std::string& out, char32_t c);
// The text as it is when it is valid UTF-8, else every byte of it as Windows-1252, in UTF-8.
std::string TextAsUtf8(std::string_view text);

// c through the simple Unicode case mappings, to upper case and then to lower case, so that
// the spellings of a letter that differ only in case ("Ä" and "ä"; "Σ", "σ" and "ς") give
// the same character. The same on every system, whatever locale the user has set.
char32_t SimpleCaseFold(char32_t c);

}  // namespace kelvora
