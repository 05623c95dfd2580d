// The string table as QString, and paths and file messages as the user sees them.
#pragma once

#include <QString>
#include <filesystem>

#include "base/Catalogue.h"
#include "base/FileError.h"

namespace kelvora {

// english in the user's language (base/Catalogue.h: mark it there with N_ or here with TrText).
QString TrText(const char* english);
QString TrText(const QString& english);

// Qt's own texts (its print, font and message dialogs, the edit boxes' menus) in the language
// of the catalogue, from Qt's translations where they are installed.
void TranslateQtTexts();

// The string table's text in the user's language.
QString LoadText(int id);
// LoadText(id) with "%1" replaced by arg.
QString FormatLoadText(int id, const QString& arg);

// The most characters of a path that a menu item or a message shows.
inline constexpr qsizetype kShownPathLength = 60;
// path in at most kShownPathLength characters: "/home/ann/diary/.../march/monday.kv2". The
// file name stays whole as long as it fits; the folders given up are those in the middle.
QString ShortenedPath(const QString& path);

// Texts of buttons, labels and menus mark their letter: "&x" underlines x, "&&" shows "&".
// The marked letter as written, or a null character when there is none.
QChar Mnemonic(const QString& text);
// The text as shown, without the marks.
QString WithoutMnemonic(const QString& text);

// A path between the user's text and the file system's bytes (in the locale's encoding).
std::filesystem::path ToFsPath(const QString& path);
QString FromFsPath(const std::filesystem::path& path);

// The message for error while doing action on path, naming the path shortened. With
// namingFile, a message that does not name its file ("Unexpected file format.") gets the
// file's line before it.
QString FileErrorText(FileError error, FileAction action, const QString& path,
                      bool namingFile = false);

}  // namespace kelvora
