// The Tools commands of the program run their calculators, with no day open as with one, and
// Options > Units... its dialog.
#include <QApplication>
#include <QTimer>
#include <QtTest>

#include "TestEnvironment.h"
#include "app/MainFrame.h"
#include "app/RynApp.h"
#include "ids/CommandIds.h"

using namespace kelvora;

class ToolCommandsTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { env_ = std::make_unique<test::Environment>(); }
  void cleanupTestCase() { env_.reset(); }

  void eachCommandRunsItsDialog_data();
  void eachCommandRunsItsDialog();
  void unitsRunInADayWindow();

 private:
  std::unique_ptr<test::Environment> env_;
};

void ToolCommandsTest::eachCommandRunsItsDialog_data() {
  QTest::addColumn<QStringList>("args");
  QTest::newRow("no day") << QStringList{"-e"};
  QTest::newRow("a new day") << QStringList{};
}

void ToolCommandsTest::eachCommandRunsItsDialog() {
  QFETCH(QStringList, args);
  CRynApp app(args, env_->Run());
  app.SetRegisterShell(false);
  QVERIFY(app.InitInstance());
  CMainFrame* frame = app.MainFrame();
  QStringList ran;
  for (int id : {ids::kCmdWeightPlan, ids::kCmdBodyMassIndex, ids::kCmdDesirableWeight,
                 ids::kCmdCaloricNeed}) {
    // The modal dialog runs an event loop of its own, where this finds and closes it.
    QTimer::singleShot(0, frame, [&ran] {
      if (QWidget* modal = QApplication::activeModalWidget()) {
        ran << modal->metaObject()->className();
        modal->close();
      }
    });
    frame->Action(id)->trigger();
  }
  QCOMPARE(ran, QStringList({"kelvora::CWeightPlanDlg", "kelvora::CBodyMassDlg",
                             "kelvora::CDesirableWeightDlg", "kelvora::CCaloricNeedDlg"}));
  QCOMPARE(env_->messages, QStringList());
}

// Options > Units..., in the menu of a day window.
void ToolCommandsTest::unitsRunInADayWindow() {
  CRynApp app(QStringList{}, env_->Run());
  app.SetRegisterShell(false);
  QVERIFY(app.InitInstance());
  QString ran;
  QTimer::singleShot(0, app.MainFrame(), [&ran] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      ran = modal->metaObject()->className();
      modal->close();
    }
  });
  app.MainFrame()->Action(ids::kCmdUnits)->trigger();
  QCOMPARE(ran, QString("kelvora::CUnitsDlg"));
}

QTEST_MAIN(ToolCommandsTest)
#include "ToolCommandsTest.moc"
