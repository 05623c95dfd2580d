// The day summary graphs: what they send for the day window's day and for a saved day, a
// file that is no day, where the window stands and what closes it.
#include <QApplication>
#include <QChart>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>
#include <QtTest>

#include "RecordingGraph.h"
#include "ReportFixture.h"
#include "base/NumberText.h"
#include "day/Meal.h"
#include "ids/CommandIds.h"
#include "ids/ControlIds.h"
#include "reports/DayGraphDlg.h"

namespace kelvora {

using test::GraphCalls;

namespace {

// Builds the exact list the recorder must hold after one dialog has shown a day. QCOMPARE compares
// string lists item by item, so the order counts: nine calls for the left graph with the plain
// amounts, then four for the right one with the percentages. Only the left graph is sent a
// DrawMode.
QStringList CallsFor(const QString& name, const NutrientValues& v) {
  const auto number = [](std::int32_t n) { return QString::number(n); };
  return {
      "IDC_GRAPHDAYINFO GraphTitle \"Nutrients from " + name + "\"",
      "IDC_GRAPHDAYINFO NumPoints 3",
      "IDC_GRAPHDAYINFO LabelText \"Protein\"",
      "IDC_GRAPHDAYINFO LabelText \"Carbohydrate\"",
      "IDC_GRAPHDAYINFO LabelText \"Fat\"",
      "IDC_GRAPHDAYINFO GraphData " + number(v.protein),
      "IDC_GRAPHDAYINFO GraphData " + number(v.carbohydrate),
      "IDC_GRAPHDAYINFO GraphData " + number(v.fat),
      "IDC_GRAPHDAYINFO DrawMode 3",
      "IDC_GRAPHFATPERCENT GraphTitle \"" + QString::fromStdString(LongText(v.calories)) +
          " calories\"",
      "IDC_GRAPHFATPERCENT GraphData " + number(v.ProteinPercent()),
      "IDC_GRAPHFATPERCENT GraphData " + number(v.CarbohydratePercent()),
      "IDC_GRAPHFATPERCENT GraphData " + number(v.FatPercent()),
  };
}

Meals SomeDay() {
  Meals meals;
  meals[0].Append({1, 2.0f});
  meals[4].Append({645, 1.0f});
  return meals;
}

}  // namespace

// Qt Test runs each private slot as a test of its own. Every slot makes its own fixture, and those
// that compare calls start the recording before a dialog exists.
class DayGraphDlgTest : public QObject {
  Q_OBJECT
 private slots:
  void theDayWindowsDayAsCurrentDay();
  void aDayWithoutEntries();
  void aSavedDayByItsName();
  void aFileThatIsNoDayIsReportedInstead();
  void standsAtTheTopLeftOfItsOwner();
  void aKeyOrAClickClosesIt();
};

void DayGraphDlgTest::theDayWindowsDayAsCurrentDay() {
  test::ReportFixture f;
  test::RecordGraphs();
  CRynView* view = f.OpenDay("day.kv2", SomeDay());
  QString shown;
  QString name;
  // The command opens a modal dialog and returns only once that is closed, so the checks are
  // queued beforehand and run inside the dialog's event loop. What is compared later is copied
  // out, and the Space key at the end lets the command return.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<CDayGraphDlg*>(QApplication::activeModalWidget());
    QVERIFY(dialog != nullptr);
    shown = dialog->metaObject()->className();
    name = dialog->DayName();
    QCOMPARE(dialog->Values(), view->Day().DayTotal());
    QTest::keyClick(dialog, Qt::Key_Space);
  });
  view->OnCommand(ids::kCmdCaloricAnalysis);
  QCOMPARE(shown, QString("kelvora::CDayGraphDlg"));
  QCOMPARE(name, QString("current day"));
  QCOMPARE(GraphCalls(), CallsFor("current day", DayTotal(f.Foods(), SomeDay())));
}

void DayGraphDlgTest::aDayWithoutEntries() {
  test::ReportFixture f;
  test::RecordGraphs();
  CDayGraphDlg dialog(DaySource::CurrentDay(NutrientValues{}), f.Answers());
  dialog.show();
  const QStringList calls = GraphCalls();
  QCOMPARE(calls, CallsFor("current day", NutrientValues{}));
  // CallsFor takes its percentages from the same NutrientValues methods, so the comparison above
  // cannot pin them; these literals do. Skipping the left graph's nine calls leaves the right
  // graph's four. With all amounts zero the shares are still 0, 100 and 0, the whole going to
  // carbohydrate.
  QCOMPARE(calls.mid(9),
           (QStringList{"IDC_GRAPHFATPERCENT GraphTitle \"0 calories\"",
                        "IDC_GRAPHFATPERCENT GraphData 0", "IDC_GRAPHFATPERCENT GraphData 100",
                        "IDC_GRAPHFATPERCENT GraphData 0"}));
}

void DayGraphDlgTest::aSavedDayByItsName() {
  test::ReportFixture f;
  test::RecordGraphs();
  const QString path = f.Path("monday.kv2");
  QCOMPARE(SaveDayFile(QFile::encodeName(path).toStdString(), SomeDay()), FileError::None);
  {
    CDayGraphDlg dialog(DaySource::SavedDay(path, f.Foods()), f.Answers());
    dialog.show();
    QCOMPARE(dialog.Values(), DayTotal(f.Foods(), SomeDay()));
    // A saved day is titled with its full path, not with the bare file name.
    QCOMPARE(GraphCalls(), CallsFor(path, DayTotal(f.Foods(), SomeDay())));
    // The graph without DrawMode drew what it was given, when it first showed.
    auto* right = static_cast<GraphControl*>(FindCustomControl(&dialog, ids::kCtlGraphFatPercent));
    QCOMPARE(right->Drawings(), 1);
    QVERIFY(!right->ShowsNoData());
    QVERIFY(right->Chart()->title().endsWith(" calories"));
  }
  // Gone since: zeros under its name, and no message.
  GraphCalls().clear();
  CDayGraphDlg dialog(DaySource::SavedDay(f.Path("gone.kv2"), f.Foods()), f.Answers());
  dialog.show();
  QCOMPARE(GraphCalls(), CallsFor(f.Path("gone.kv2"), NutrientValues{}));
  QCOMPARE(f.messages, QStringList());
}

void DayGraphDlgTest::aFileThatIsNoDayIsReportedInstead() {
  test::ReportFixture f;
  test::RecordGraphs();
  const QString path = f.Path("notes.kv2");
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write("These are no meals, just words.");
  // Closing flushes the text to disk before the dialog reads the file.
  file.close();
  CDayGraphDlg dialog(DaySource::SavedDay(path, f.Foods()), f.Answers());
  // No key or click is queued here, so exec must come back by itself; a dialog that opened would
  // hold the test up.
  QCOMPARE(dialog.exec(), int(QDialog::Rejected));
  QVERIFY(!dialog.isVisible());
  QCOMPARE(f.messages, QStringList{path + "\nUnexpected file format."});
  QCOMPARE(GraphCalls(), QStringList());
}

void DayGraphDlgTest::standsAtTheTopLeftOfItsOwner() {
  test::ReportFixture f;
  QMainWindow owner;
  owner.menuBar()->addMenu("&File");
  owner.setGeometry(200, 150, 800, 600);
  owner.show();
  QVERIFY(QTest::qWaitForWindowExposed(&owner));
  CDayGraphDlg dialog(DaySource::CurrentDay({}), f.Answers(), &owner);
  dialog.show();
  QCOMPARE(dialog.windowTitle(), QString());
  QVERIFY(dialog.windowFlags() & Qt::FramelessWindowHint);
  // The expected corner lies below the menu bar: with the owner's client area at 200,150 and a bar
  // 20 high it would be 200,170. A frameless window's pos is also the corner of its contents, so
  // the two can be compared directly.
  QCOMPARE(dialog.pos(), owner.mapToGlobal(QPoint(0, owner.menuBar()->height())));
}

void DayGraphDlgTest::aKeyOrAClickClosesIt() {
  test::ReportFixture f;
  const auto opened = [](CDayGraphDlg& dialog) {
    dialog.show();
    return QTest::qWaitForWindowExposed(&dialog);
  };
  {
    CDayGraphDlg dialog(DaySource::CurrentDay({}), f.Answers());
    QVERIFY(opened(dialog));
    // Shift and an arrow key must leave the dialog open; the letter after them closes it as
    // Rejected, while Return in the next block gives Accepted.
    QTest::keyClick(&dialog, Qt::Key_Shift);
    QTest::keyClick(&dialog, Qt::Key_Left);
    QVERIFY(dialog.isVisible());
    QTest::keyClick(&dialog, Qt::Key_X);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
  }
  {
    CDayGraphDlg dialog(DaySource::CurrentDay({}), f.Answers());
    QVERIFY(opened(dialog));
    QTest::keyClick(&dialog, Qt::Key_Return);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
  }
  {
    // Between the graphs.
    CDayGraphDlg dialog(DaySource::CurrentDay({}), f.Answers());
    QVERIFY(opened(dialog));
    QWidget* left = FindCustomControl(&dialog, ids::kCtlGraphDayInfo);
    // Three pixels right of the left graph's edge, so the click goes to the dialog itself and not
    // to a graph.
    QTest::mouseClick(&dialog, Qt::LeftButton, {}, QPoint(left->geometry().right() + 3, 10));
    QVERIFY(!dialog.isVisible());
  }
  // Here the click is sent to the graph widget, so it must close the dialog from within a child.
  for (int id : {ids::kCtlGraphDayInfo, ids::kCtlGraphFatPercent}) {
    CDayGraphDlg dialog(DaySource::CurrentDay({}), f.Answers());
    QVERIFY(opened(dialog));
    QWidget* graph = FindCustomControl(&dialog, id);
    QTest::mouseClick(graph, Qt::LeftButton, {}, graph->rect().center());
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
  }
}

}  // namespace kelvora

QTEST_MAIN(kelvora::DayGraphDlgTest)
#include "DayGraphDlgTest.moc"
