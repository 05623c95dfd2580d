// A private home for one test program: HOME, the XDG folders and the current folder in a
// temporary folder, the settings file inside it, and message boxes, file and print dialogs
// that answer without showing (unless a test asks for the real boxes and file dialogs).
#pragma once

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>
#include <filesystem>
#include <set>
#include <string>

#include "controls/ProgramControls.h"
#include "framework/Dialogs.h"
#include "framework/Profile.h"
#include "framework/RunContext.h"
#include "framework/ScriptedDialogs.h"
#include "reports/LinkedReports.h"
#include "reports/ScriptedPrintDialogs.h"

namespace kelvora::test {

class Environment {
  QTemporaryDir home_;  // first: the settings file lies in it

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
    AnswerDialogs();
    // The program's controls; printing and graphs are linked here, not loaded as the
    // program's module.
    RegisterProgramControls();
    RegisterGraphControl();
    InstallReportModule(&reports);
  }

  // Qt removes the home by names it can read as text; a test's file whose name is not valid
  // text would keep it. The bytes of each name remove them all.
  ~Environment() {
    std::error_code ignored;
    std::filesystem::remove_all(QFile::encodeName(home_.path()).toStdString(), ignored);
  }
  Environment(const Environment&) = delete;
  Environment& operator=(const Environment&) = delete;

  // The settings file and dialogs for a run made now.
  RunContext Run() {
    return {profile, real_ ? static_cast<Dialogs&>(screen_) : dialogs, &printDialogs};
  }

  // Message boxes and file dialogs of runs made from now on answer from the lists below (the
  // default), or show.
  void AnswerDialogs() {
    real_ = false;
    dialogs.message = [this](const QString& text, MessageButtons, MessageIcon) {
      messages.append(text);
      return answers.isEmpty() ? MessageResult::Ok : answers.takeFirst();
    };
    dialogs.file = [this](const FileDialogRequest&) {
      return chosenPaths.isEmpty() ? QString() : chosenPaths.takeFirst();
    };
  }
  void ShowRealDialogs() { real_ = true; }

  QString Path(const QString& name) const { return QDir(home_.path()).filePath(name); }
  QString Work(const QString& name) const { return QDir(Path("work")).filePath(name); }

  QStringList messages;
  QList<MessageResult> answers;  // for the next message boxes, in order; then OK
  QStringList chosenPaths;       // for the next file dialogs; then Cancel
  Profile profile{QDir(home_.path()).filePath("config/kelvora.ini")};
  ScriptedDialogs dialogs;
  // Print dialogs answer through printDialogs.print (without it: Cancel).
  ScriptedPrintDialogs printDialogs;
  // Printing and graphs, linked here; the run's module.
  LinkedReports reports;

 private:
  ScreenDialogs screen_;
  bool real_ = false;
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
