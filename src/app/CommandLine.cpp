#include "app/CommandLine.h"

namespace kelvora {

namespace {

bool IsOpenOption(const QString& arg) {
  if (arg.size() < 2) return false;
  const bool e = arg[1] == QLatin1Char('e') || arg[1] == QLatin1Char('E');
  if (arg[0] == QLatin1Char('-')) return e;
  return arg[0] == QLatin1Char('/') && e && arg.size() == 2;
}

}  // namespace

CommandLine ParseCommandLine(const QStringList& args) {
  CommandLine line;
  // A command line of empty arguments is an empty command line.
  if (args.join(QString()).isEmpty()) return line;
  if (IsOpenOption(args.first())) {
    line.kind = CommandLine::Kind::OpenOption;
    line.path = args.mid(1).join(QLatin1Char(' '));
    return line;
  }
  line.kind = CommandLine::Kind::Path;
  line.path = args.join(QLatin1Char(' '));
  return line;
}

}  // namespace kelvora
