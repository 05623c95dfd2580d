// A private home for one test program: HOME, the XDG folders and the current folder in a
// temporary folder, the settings file inside it, and message boxes and file dialogs that
// answer without showing (unless a test asks for the real ones).
#pragma once

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>
#include <filesystem>
#include <set>
#include <string>

#include "framework/FileDialogs.h"
#include "framework/MessageBox.h"
#include "framework/Profile.h"
#include "tools/ReportParts.h"

namespace kelvora::test {

class Environment {
 public:
  Environment() {
    QVERIFY(home_.isValid());
    const QDir root(home_.path());
    for (const char* dir : {"config", "data", "state", "run", "work"}) QVERIFY(root.mkpath(dir));
    QFile::setPermissions(root.filePath("run"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("HOME", home_.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", root.filePath("config").toUtf8());
    qputenv("XDG_DATA_HOME", root.filePath("data").toUtf8());
    qputenv("XDG_STATE_HOME", root.filePath("state").toUtf8());
    qputenv("XDG_RUNTIME_DIR", root.filePath("run").toUtf8());
    QDir::setCurrent(root.filePath("work"));
    SetAppProfilePath(root.filePath("config/kelvora.ini"));
    AnswerDialogs();
    // Printing and graphs are linked here, not loaded as the program's module.
    InstallReportParts();
  }
  ~Environment() { ShowRealDialogs(); }

  // Message boxes and file dialogs answer from the lists below (the default), or show.
  void AnswerDialogs() {
    SetMessageHook([this](const QString& text, MessageButtons, MessageIcon) {
      messages.append(text);
      return answers.isEmpty() ? MessageResult::Ok : answers.takeFirst();
    });
    SetFileDialogHook([this](const FileDialogRequest&) {
      return chosenPaths.isEmpty() ? QString() : chosenPaths.takeFirst();
    });
  }
  void ShowRealDialogs() {
    SetMessageHook({});
    SetFileDialogHook({});
  }

  QString Path(const QString& name) const { return QDir(home_.path()).filePath(name); }
  QString Work(const QString& name) const { return QDir(Path("work")).filePath(name); }

  QStringList messages;
  QList<MessageResult> answers;  // for the next message boxes, in order; then OK
  QStringList chosenPaths;       // for the next file dialogs; then Cancel

 private:
  QTemporaryDir home_;
};

// Writes bytes to path; false when it cannot.
inline bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// An empty day: six meals without entries.
inline QByteArray EmptyDayBytes() { return QByteArray(12, '\0'); }

// The names in folder as the file system's bytes, hidden ones too.
inline std::set<std::string> Names(const QString& folder) {
  std::set<std::string> names;
  for (const auto& entry :
       std::filesystem::directory_iterator(QFile::encodeName(folder).toStdString()))
    names.insert(entry.path().filename().native());
  return names;
}

}  // namespace kelvora::test
