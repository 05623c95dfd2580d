// Text from outside turned into UTF-8 once, where it is read, and the UTF-8 text compared by the
// search and broken by the printouts (through utf8proc).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kelvora {

inline constexpr char32_t kNoCharacter = 0xFFFFFFFF;

// The character at text[pos] (pos below text.size()) and its length in bytes; a byte that
// starts no valid UTF-8 sequence is kNoCharacter, one byte long.
char32_t CharacterAt(std::string_view text, std::size_t pos, std::size_t& length);
bool IsValidUtf8(std::string_view text);
bool IsAscii(std::string_view text);
// The one decoding of outside text: text as it stands when it is valid UTF-8, otherwise each
// byte as the Windows-1252 character it stands for (the character set of older personal food
// files), in UTF-8. Its five unassigned bytes keep their Latin-1 code points.
std::string TextAsUtf8(std::string_view bytes);

// The text a search compares: NFC with full case folding, so that "CAFÉ", "café" and a "café"
// typed with a combining accent are one text, and "STRASSE" finds "Straße". The same on every
// system, whatever locale the user has set. Text that is not valid UTF-8 is decoded first.
std::string FoldedText(std::string_view text);
// FoldedText(text) added to the end of out: many texts folded into one buffer.
void AppendFolded(std::string& out, std::string_view text);
// The same for ASCII text, where folding is lowering; false, and out as it was, for any other.
bool AppendFoldedAscii(std::string& out, std::string_view text);
// Where part first occurs in text (npos where it does not), as std::string_view::find gives
// it, sixteen places at a time: what the search runs over folded texts.
std::size_t FindText(std::string_view text, std::string_view part);
// The same as FindText(FoldedText(text), part) for ASCII text and a folded ASCII part, without
// the folded copy: each place is lowered as it is compared (a search of a whole file).
std::size_t FindFoldedAscii(std::string_view text, std::string_view part);

// The byte offsets where each user-perceived character (grapheme cluster) of text ends, in
// order: "é" written with a combining accent is one character. A byte that starts no valid
// UTF-8 sequence is a character of its own.
std::vector<std::size_t> CharacterEnds(std::string_view text);
std::size_t CharacterCount(std::string_view text);

}  // namespace kelvora
