// The translation catalogue: the user's language's text for each of the program's English texts.
//
// A text is marked where it is written: Tr("...") where it is shown, N_("...") in a table that
// is translated where it is shown (dialog templates, menus). scripts/update-translations
// gathers the marked texts into po/kelvora.pot. The catalogues are GNU gettext's .mo files
// (po/LANG.po, compiled by the build), read here rather than through the C library, whose
// lookup needs the user's locale to be generated on the machine and set for the process.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kelvora {

// Marks a text of a table for the catalogue; the code that shows it calls Tr.
constexpr const char* N_(const char* english) { return english; }

// english in the user's language: the catalogue's text when it has one, else english itself,
// text by text. The result lives as long as the program, or as english does.
std::string_view Tr(std::string_view english);
// The same for an English text that needs a translation of its own in context (part of a
// sentence, say): the catalogue's text for context and english (msgctxt), else english.
std::string_view TrIn(std::string_view context, std::string_view english);

// Whom a text is written for: a person, in the user's language, or a record for scripts and
// files (kvtool's records, a file's contents), in English whatever the language.
enum class TextFor { User, Record };
// english (marked with N_ where it is written) as whom reads it: Tr(english) for the user.
inline std::string_view TrFor(TextFor whom, std::string_view english) {
  return whom == TextFor::User ? Tr(english) : english;
}

// The languages the environment asks for, most wanted first, each also without its country
// ("de_AT", "de"): LANGUAGE's list, else the locale of LC_ALL, LC_MESSAGES or LANG (the first
// set). None (English) where that locale is C or POSIX or unset, as gettext has it, and from
// the first English or C in the list on. getenv reads a variable (null when it is not set).
std::vector<std::string> LanguagesFromEnvironment(const char* (*getenv)(const char*));

// The folder of the catalogues beside the program: LANG/LC_MESSAGES/kelvora.mo below it.
std::filesystem::path DefaultCatalogueFolder();

// From now on the texts come from the catalogues of languages in folder (for tests and for a
// run that asks for a language of its own); earlier results stay valid. With none, English.
void UseCatalogues(const std::filesystem::path& folder, const std::vector<std::string>& languages);

// The languages whose catalogue the texts come from, most wanted first; empty for English.
// The first call (or the first Tr) reads the environment and the default folder.
const std::vector<std::string>& CatalogueLanguages();

}  // namespace kelvora
