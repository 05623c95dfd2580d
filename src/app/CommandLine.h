// What the program was asked to do at start.
#pragma once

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
  // The day file: for OpenOption the arguments after the option, for Path all of them.
  QString path;
};

// args without the program name. The option is an argument starting with "-e" or "-E", or
// exactly "/e" or "/E": an absolute path such as "/export/day.kv2" stays a path.
CommandLine ParseCommandLine(const QStringList& args);

}  // namespace kelvora
