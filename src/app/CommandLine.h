// What the program was asked to do at start.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace kelvora {

struct CommandLine {
  enum class Kind {
    Empty,       // no arguments: a new empty day
    OpenOption,  // "-e" (from the desktop): the file, if any, comes as an open request
    Path,        // the arguments, joined by single blanks, name a day to open
  };
  Kind kind = Kind::Empty;
  // The day file: for OpenOption the arguments after the option, for Path all of them; as
  // the file system's bytes, and as text to show (where bytes that are no valid text show
  // as U+FFFD).
  QByteArray file;
  QString path;
};

// args without the program name, as the system hands them over (they need not be valid
// UTF-8). The option is an argument starting with "-e" or "-E", or exactly "/e" or "/E": an
// absolute path such as "/export/day.kv2" stays a path.
CommandLine ParseCommandLine(const QList<QByteArray>& args);
// The same for arguments as text.
CommandLine ParseCommandLine(const QStringList& args);

}  // namespace kelvora
