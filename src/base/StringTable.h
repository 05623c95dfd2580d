// The program's numbered texts: meal and group names, labels, food texts, messages.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace kelvora {

// The text numbered id in the user's language (base/Catalogue.h), or an empty text when there
// is none. The built-in food texts and the document template stay as they are.
std::string_view LoadString(int id);
// The text numbered id in English, the source of the translations: for what files and
// kvtool's records hold, which never depend on the language.
std::string_view EnglishString(int id);

// text with every "%1" replaced by arg.
std::string FormatText(std::string_view text, std::string_view arg);
// text with each "%1" to "%9" replaced by that argument (a translation may put them in
// another order); a "%" without an argument stays.
std::string FormatText(std::string_view text, std::initializer_list<std::string_view> args);

}  // namespace kelvora
