// The string table as QString, and paths and file messages as the user sees them.
#pragma once

#include <QString>

#include "base/FileError.h"

namespace kelvora {

QString LoadText(int id);
// LoadText(id) with "%1" replaced by arg.
QString FormatLoadText(int id, const QString& arg);

// text as it shows without its mnemonic marks: "&x" is x, "&&" is "&".
QString WithoutMnemonic(const QString& text);

// The most characters of a path that a menu item or a message shows.
inline constexpr qsizetype kShownPathLength = 60;
// path in at most kShownPathLength characters: "/home/ann/diary/.../march/monday.kv2". The
// file name stays whole as long as it fits; the folders given up are those in the middle.
QString ShortenedPath(const QString& path);

// The message for error while doing action on path, naming the path shortened. With
// namingFile, a message that does not name its file ("Unexpected file format.") gets the
// file's line before it.
QString FileErrorText(FileError error, FileAction action, const QString& path,
                      bool namingFile = false);

}  // namespace kelvora
