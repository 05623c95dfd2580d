// What the tool dialog tests share: a private home with the settings file and the current
// folder in a temporary folder, message boxes answered without showing, and the dialogs'
// controls driven by id as the user drives them.
#pragma once

#include <QAbstractButton>
#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

#include "controls/ProgramControls.h"
#include "framework/Accessibility.h"
#include "framework/CustomControl.h"
#include "framework/Profile.h"
#include "framework/ScriptedDialogs.h"
#include "framework/TemplateDialog.h"
#include "reports/LinkedReports.h"
#include "reports/ScriptedPrintDialogs.h"

namespace kelvora::test {

class ToolEnvironment {
  QTemporaryDir home_;  // first: the settings file lies in it

 public:
  ToolEnvironment() {
    QVERIFY(home_.isValid());
    const QDir root(home_.path());
    QVERIFY(root.mkpath("config"));
    QVERIFY(root.mkpath("work"));
    qputenv("HOME", home_.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", root.filePath("config").toUtf8());
    QDir::setCurrent(root.filePath("work"));
    dialogs.message = [this](const QString& text, MessageButtons, MessageIcon) {
      messages.append(text);
      return MessageResult::Ok;
    };
    // The program's controls; printing and graphs are linked here, not loaded as the
    // program's module.
    RegisterProgramControls();
    RegisterGraphControl();
    InstallReportModule(&reports);
  }

  // Between test functions: no settings, no messages.
  void Reset() {
    QFile::remove(profile.FilePath());
    messages.clear();
  }

  QString Work(const QString& name) const { return QDir(home_.path()).filePath("work/" + name); }

  // The settings file's lines that are not empty, in file order; none without a file.
  QStringList SettingsLines() const {
    QFile file(profile.FilePath());
    if (!file.open(QIODevice::ReadOnly)) return {};
    QStringList lines;
    for (const QByteArray& line : file.readAll().split('\n'))
      if (!line.trimmed().isEmpty()) lines << QString::fromUtf8(line.trimmed());
    return lines;
  }

  QStringList messages;
  Profile profile{QDir(home_.path()).filePath("config/kelvora.ini")};
  ScriptedDialogs dialogs;
  // Print dialogs answer through printDialogs.print (without it: Cancel).
  ScriptedPrintDialogs printDialogs;
  // Printing and graphs, linked here; the run's module.
  LinkedReports reports;
};

// What the program tells screen readers while it lives (Qt passes its events on only while one
// listens, which it does not offscreen): each event with the name of what it is about as it was
// then, and what Announce said.
class ScreenReaderEvents {
 public:
  struct Event {
    QAccessible::Event type;
    QObject* object;
    int child;
    QString name;
    QString said;
  };
  ScreenReaderEvents() {
    QCoreApplication::processEvents();  // what is still to be said comes from before
    SetAccessibleEventHook([this](QAccessibleEvent& event) {
      Event e{event.type(), event.object(), event.child(), {}, AnnouncedText(event)};
      if (QAccessibleInterface* iface = event.accessibleInterface())
        e.name = iface->text(QAccessible::Name);
      list << e;
    });
  }
  ~ScreenReaderEvents() { SetAccessibleEventHook({}); }
  ScreenReaderEvents(const ScreenReaderEvents&) = delete;
  ScreenReaderEvents& operator=(const ScreenReaderEvents&) = delete;

  // What was said since the last Clear, once the event loop has said what is due.
  QStringList Said() {
    QCoreApplication::processEvents();
    QStringList said;
    for (const Event& e : list)
      if (!e.said.isNull()) said << e.said;
    return said;
  }
  // The names of the parts of object that were told to have the focus.
  QStringList FocusedParts(const QObject* object) {
    QCoreApplication::processEvents();
    QStringList names;
    for (const Event& e : list)
      if (e.type == QAccessible::Focus && e.object == object && e.child >= 0) names << e.name;
    return names;
  }
  void Clear() {
    QCoreApplication::processEvents();
    list.clear();
  }

  QList<Event> list;
};

// What pdftotext reads of a PDF file, laid out as on the page: its lines, each line's words one
// blank apart; empty when it fails.
inline QStringList PdfLines(const QString& pdf) {
  QProcess process;
  process.start("pdftotext", {"-layout", pdf, "-"});
  if (!process.waitForFinished(30000) || process.exitCode() != 0) return {};
  QStringList lines;
  for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split('\n'))
    if (!line.simplified().isEmpty()) lines << line.simplified();
  return lines;
}

inline QString Shown(const TemplateDialog& dialog, int id) { return dialog.ControlText(id); }

inline bool IsChecked(const TemplateDialog& dialog, int id) {
  auto* button = dialog.Control<QAbstractButton>(id);
  return button != nullptr && button->isChecked();
}

// Presses the spin button id with the keyboard: the focus on it, Up or Down times times.
inline void Spin(TemplateDialog& dialog, int id, Qt::Key key, int times = 1) {
  QWidget* spin = FindCustomControl(&dialog, id);
  QVERIFY(spin != nullptr);
  spin->setFocus();
  for (int i = 0; i < times; ++i) QTest::keyClick(spin, key);
}

// Shows dialog and waits until it is the active window, so keys and mnemonics reach it.
inline bool Open(TemplateDialog& dialog) {
  dialog.show();
  dialog.activateWindow();
  return QTest::qWaitForWindowActive(&dialog);
}

}  // namespace kelvora::test
