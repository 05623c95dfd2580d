/*
 * Writes a MIME type description and a desktop entry into the user's data folder, so that the
 * desktop opens day files with this program. RegisterShellFileTypes() drives it: it builds both
 * texts from one ShellFileType, writes each only when the file on disk differs, and starts a cache
 * tool only for a file it has just written. MimeTypeName() feeds both texts, and that shared name
 * is what ties the extension to the program.
 */
#include "shell/qt/ShellRegistration.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

namespace kelvora {
namespace {

const char* const kMimeFile = "mime/packages/kelvora.xml";
const char* const kDesktopFile = "applications/kelvora.desktop";
// Our own files are small; a larger file is not ours and is simply replaced.
constexpr qint64 kMaxCompareBytes = 64 * 1024;

// Escapes &, <, > and the double quote, which is enough for element text and for attributes in
// double quotes.
QString XmlEscaped(const QString& text) { return text.toHtmlEscaped(); }

// One argument of a desktop entry's Exec key: quoted when it holds a reserved character,
// with the quoting escapes and then the string escapes of the file format.
QString ExecArgument(const QString& arg) {
  static const QString reserved = QStringLiteral(" \t\"'\\><~|&;$*?#()`");
  bool quote = false;
  for (QChar c : arg)
    if (reserved.contains(c)) quote = true;
  QString out = arg;
  // A lone % would start a field code such as %f, so it is doubled whether or not the argument
  // gets quoted.
  out.replace(QLatin1Char('%'), QStringLiteral("%%"));
  if (!quote) return out;
  QString quoted;
  for (QChar c : out) {
    if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
        c == QLatin1Char('\\'))
      quoted += QLatin1Char('\\');
    quoted += c;
  }
  // Doubles each backslash, those added by the loop included. For a path /a$b the loop gives /a\$b
  // and this step /a\\$b; a backslash in the path itself ends up as four. Done before the loop, it
  // would leave the loop's own backslashes single.
  quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
  return QLatin1Char('"') + quoted + QLatin1Char('"');
}

bool SameContents(const QString& path, const QByteArray& contents) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  if (file.size() != contents.size()) return false;
  // The read stops at kMaxCompareBytes, so contents above 64 KiB would never compare equal and
  // would be written at each call.
  return file.read(kMaxCompareBytes) == contents;
}

// True when the file had to be written; failed is set when it could not be.
bool WriteIfChanged(const QString& path, const QByteArray& contents, bool& failed) {
  if (SameContents(path, contents)) return false;
  if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
    // failed is set but never cleared, so several calls can share one flag.
    failed = true;
    return false;
  }
  // QSaveFile writes to a temporary file and puts it in place at commit(), so a write that fails
  // midway leaves the former file as it was.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size() ||
      !file.commit()) {
    failed = true;
    return false;
  }
  return true;
}

void RunTool(const char* tool, const QString& folder) {
  const QString program = QStandardPaths::findExecutable(QString::fromLatin1(tool));
  if (program.isEmpty()) return;
  // Started without waiting: neither the tool's exit code nor a failed start reaches the caller.
  QProcess::startDetached(program, {folder});
}

}  // namespace

QString DataHome() {
  const QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
  if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg)) return xdg;
  return QDir(QDir::homePath()).filePath(QStringLiteral(".local/share"));
}

QString MimeTypeName(const ShellFileType& type) {
  return QStringLiteral("application/x-") + type.id.toLower();
}

QByteArray MimeTypeXml(const ShellFileType& type) {
  QString glob = type.extension;
  // The pattern is * followed by glob, so kv2 and .kv2 must both end up as *.kv2.
  if (!glob.startsWith(QLatin1Char('.'))) glob.prepend(QLatin1Char('.'));
  const QString xml =
      QStringLiteral(
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
          "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
          "  <mime-type type=\"%1\">\n"
          "    <comment>%2</comment>\n"
          "    <glob pattern=\"*%3\"/>\n"
          "  </mime-type>\n"
          "</mime-info>\n")
          .arg(XmlEscaped(MimeTypeName(type)), XmlEscaped(type.name), XmlEscaped(glob));
  return xml.toUtf8();
}

QByteArray DesktopEntry(const ShellFileType& type, const QString& programPath) {
  // One arg() call fills both places, so a %2 inside the path is not taken for a place of its own;
  // %f is no numbered place and stays in the entry.
  const QString entry = QStringLiteral(
                            "[Desktop Entry]\n"
                            "Type=Application\n"
                            "Name=Kelvora Vantreel\n"
                            "GenericName=Diet Diary\n"
                            "Comment=Record what you eat, meal by meal, and see its calories, "
                            "protein, carbohydrate and fat\n"
                            "Exec=%1 -e %f\n"
                            "Icon=kelvora\n"
                            "Terminal=false\n"
                            "MimeType=%2;\n"
                            "Categories=Office;Qt;\n")
                            .arg(ExecArgument(programPath), MimeTypeName(type));
  return entry.toUtf8();
}

RegistrationResult RegisterShellFileTypes(const ShellFileType& type, const QString& programPath,
                                          const QString& dataHome, bool refreshCaches) {
  RegistrationResult result;
  // A path with a line break cannot stand in a desktop entry.
  if (programPath.isEmpty() || programPath.contains(QLatin1Char('\n')) ||
      programPath.contains(QLatin1Char('\r'))) {
    result.failed = true;
    return result;
  }
  const QDir home(dataHome);
  result.mimeTypeWritten = WriteIfChanged(home.filePath(QString::fromLatin1(kMimeFile)),
                                          MimeTypeXml(type), result.failed);
  // Tried even when the MIME file failed; a failure of either sets failed.
  result.desktopEntryWritten = WriteIfChanged(home.filePath(QString::fromLatin1(kDesktopFile)),
                                              DesktopEntry(type, programPath), result.failed);
  if (refreshCaches) {
    if (result.mimeTypeWritten)
      RunTool("update-mime-database", home.filePath(QStringLiteral("mime")));
    if (result.desktopEntryWritten)
      RunTool("update-desktop-database", home.filePath(QStringLiteral("applications")));
  }
  return result;
}

}  // namespace kelvora
