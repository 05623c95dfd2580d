// Makes the desktop know day files: a MIME type for their extension and a desktop entry that
// opens them with this program, both under $XDG_DATA_HOME.
#pragma once

#include <QByteArray>
#include <QString>

namespace kelvora {

// The file type as the document template names it.
struct ShellFileType {
  QString id;         // "Kelvora2x"
  QString name;       // "Kelvora 2.x File"
  QString extension;  // ".kv2"
};

// $XDG_DATA_HOME when it is an absolute path, else ~/.local/share.
QString DataHome();

// "application/x-" + the file type id in lower case ("application/x-kelvora2x").
QString MimeTypeName(const ShellFileType& type);
QByteArray MimeTypeXml(const ShellFileType& type);
// Exec is programPath, quoted when it needs to be, followed by " -e %f".
QByteArray DesktopEntry(const ShellFileType& type, const QString& programPath);

struct RegistrationResult {
  bool mimeTypeWritten = false;
  bool desktopEntryWritten = false;
  bool failed = false;  // a file that had to be written could not be
};

// Writes dataHome/mime/packages/kelvora.xml and dataHome/applications/kelvora.desktop when
// missing or different, then refreshes the desktop's caches of what was written, when the
// tools for it are installed.
RegistrationResult RegisterShellFileTypes(const ShellFileType& type, const QString& programPath,
                                          const QString& dataHome = DataHome(),
                                          bool refreshCaches = true);

}  // namespace kelvora
