/*
 * Sorts the start arguments into nothing, an option or a path, and rejoins a file name that
 * arrived split at blanks. Text arguments are first turned into file system bytes, so both
 * overloads follow one set of rules.
 */
#include "app/CommandLine.h"

#include <QFile>

namespace kelvora {

namespace {

bool IsOpenOption(const QByteArray& arg) {
  // Keeps arg[1] in range; a lone "-" or "/" counts as a path.
  if (arg.size() < 2) return false;
  const bool e = arg[1] == 'e' || arg[1] == 'E';
  if (arg[0] == '-') return e;
  return arg[0] == '/' && e && arg.size() == 2;
}

QByteArray Joined(const QList<QByteArray>& args, qsizetype from) {
  QByteArray joined;
  for (qsizetype i = from; i < args.size(); ++i) {
    if (i > from) joined += ' ';
    joined += args[i];
  }
  return joined;
}

}  // namespace

CommandLine ParseCommandLine(const QList<QByteArray>& args) {
  CommandLine line;
  // A command line of empty arguments is an empty command line.
  bool allEmpty = true;
  for (const QByteArray& arg : args) allEmpty = allEmpty && arg.isEmpty();
  // An empty list also leaves here, so args.first() below has an element to return.
  if (allEmpty) return line;
  if (IsOpenOption(args.first())) {
    line.kind = CommandLine::Kind::OpenOption;
    line.file = Joined(args, 1);
  } else {
    line.kind = CommandLine::Kind::Path;
    line.file = Joined(args, 0);
  }
  line.path = QFile::decodeName(line.file);
  return line;
}

CommandLine ParseCommandLine(const QStringList& args) {
  QList<QByteArray> bytes;
  bytes.reserve(args.size());
  for (const QString& arg : args) bytes.append(QFile::encodeName(arg));
  return ParseCommandLine(bytes);
}

}  // namespace kelvora
