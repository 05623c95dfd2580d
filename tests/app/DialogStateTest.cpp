// The state Qt's file dialogs keep (the last folder, the view) stays out of the settings
// folder, which holds the program's one settings file, and is still remembered.
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPushButton>
#include <QSettings>
#include <QUrl>
#include <QtTest>

#include "TestEnvironment.h"
#include "app/MainFrame.h"
#include "app/RynApp.h"
#include "base/Document.h"
#include "ids/CommandIds.h"

using namespace kelvora;

class DialogStateTest : public QObject {
  Q_OBJECT
 private slots:
  void fileDialogStateStaysOutOfTheSettingsFolder();
};

void DialogStateTest::fileDialogStateStaysOutOfTheSettingsFolder() {
  test::Environment env;
  env.ShowRealDialogs();
  const QString folder = env.Work("days");
  const QString day = folder + "/mon.kv2";
  QVERIFY(QDir().mkpath(folder));
  QVERIFY(test::WriteFile(day, test::EmptyDayBytes()));
  CRynApp app({"-e"}, env.Run());
  app.SetRegisterShell(false);
  QVERIFY(app.InitInstance());
  CMainFrame* frame = app.MainFrame();

  // File Open in the real dialog: the user goes to the folder and picks the day.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    dialog->setDirectory(folder);
    dialog->selectFile(day);
    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Open)->click();
  });
  frame->OnCommand(ids::kCmdFileOpen);
  QCOMPARE(frame->Documents()->Documents().size(), std::size_t{1});
  QCOMPARE(QString::fromStdString(frame->Documents()->ActiveDocument()->Title()),
           QString("mon.kv2"));

  // The dialog wrote its state as it went: not beside the settings file but in the state
  // folder, with the folder to start in next time, which the next dialog does.
  QVERIFY(!QFile::exists(env.Path("config/QtProject.conf")));
  const QSettings state(env.Path("state/kelvora/QtProject.conf"), QSettings::IniFormat);
  QCOMPARE(state.value("FileDialog/lastVisited").toString(),
           QUrl::fromLocalFile(folder).toString());
  QString startedIn;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    startedIn = dialog->directory().absolutePath();
    dialog->reject();
  });
  frame->OnCommand(ids::kCmdFileOpen);
  QCOMPARE(startedIn, folder);

  frame->OnCommand(ids::kCmdAppExit);  // writes the recent files
  QCOMPARE(QDir(env.Path("config")).entryList(QDir::Files | QDir::Hidden),
           QStringList{"kelvora.ini"});
}

QTEST_MAIN(DialogStateTest)
#include "DialogStateTest.moc"
