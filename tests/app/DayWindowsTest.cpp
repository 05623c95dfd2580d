// Day windows driven as a user does, from a fresh start of the real program and by its keys:
// a window smaller than its layout scrolls and keeps every control within reach, the day in
// front after a close, Ctrl+F4 wherever the focus is, the Window menu's mark of the day in
// front, and the menu bar chosen by F10.
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

#include "TestEnvironment.h"
#include "app/MainFrame.h"
#include "app/RynApp.h"
#include "framework/DialogTemplate.h"
#include "framework/DocumentManager.h"
#include "ids/CommandIds.h"
#include "ids/ControlIds.h"
#include "ids/ResourceIds.h"
#include "view/DayDocument.h"

using namespace kelvora;
using namespace kelvora::ids;

namespace {

QString TitleOf(const Document* day) {
  return day != nullptr ? QString::fromStdString(day->Title()) : QString("<none>");
}

}  // namespace

class DayWindowsTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { env_ = std::make_unique<test::Environment>(); }
  void cleanupTestCase() { env_.reset(); }
  void init();
  void cleanup() { app_.reset(); }

  void aCascadedDayScrollsAndTabBringsEachControlIntoSight();
  void closingADayBringsTheOneThatWasInFront_data();
  void closingADayBringsTheOneThatWasInFront();
  void ctrlF4ClosesTheDayWhereverTheFocusIs_data();
  void ctrlF4ClosesTheDayWhereverTheFocusIs();
  void theWindowMenuMarksTheDayInFront();
  void theMenuBarByF10();

 private:
  // A fresh start with a new day, KVT1, maximised in an active frame.
  void Start();
  void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(frame_->windowHandle(), key, modifiers);
  }
  // Opens a pop-up of the menu bar with Alt and its letter, and chooses an item by its letter.
  void Choose(Qt::Key menu, Qt::Key item) {
    Press(menu, Qt::AltModifier);
    QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
    QTest::keyClick(QApplication::activePopupWidget(), item);
  }
  QString Front() const { return TitleOf(frame_->Documents()->ActiveDocument()); }
  // Alt+E puts a food into the day in front: its window has the keys.
  bool EatsWithTheKeys() {
    auto* day = static_cast<DayDocument*>(frame_->Documents()->ActiveDocument());
    if (day == nullptr) return false;
    const std::size_t before = day->Day().Entries(0).size();
    Press(Qt::Key_E, Qt::AltModifier);
    return day->Day().Entries(0).size() == before + 1;
  }

  std::unique_ptr<test::Environment> env_;
  std::unique_ptr<CRynApp> app_;
  CMainFrame* frame_ = nullptr;
};

void DayWindowsTest::init() {
  QDir(env_->Path("state/kelvora/recovery")).removeRecursively();
  QFile::remove(env_->profile.FilePath());
  env_->messages.clear();
  env_->answers.clear();
  Start();
}

void DayWindowsTest::Start() {
  app_ = std::make_unique<CRynApp>(QStringList{}, env_->Run());
  app_->SetRegisterShell(false);
  QVERIFY(app_->InitInstance());
  frame_ = app_->MainFrame();
  // Shortcuts want an active frame (hiding the banner leaves none active offscreen).
  frame_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(frame_));
  QCOMPARE(Front(), QString("KVT1"));
}

void DayWindowsTest::aCascadedDayScrollsAndTabBringsEachControlIntoSight() {
  DocumentManager* docs = frame_->Documents();
  QMdiSubWindow* window = docs->WindowOf(docs->ActiveDocument());
  QVERIFY(window->isMaximized());
  DocumentView* view = docs->ActiveView();
  const QSize layout = view->LayoutSize();
  QVERIFY(!layout.isEmpty());

  Choose(Qt::Key_W, Qt::Key_C);  // Window > Cascade
  QTRY_VERIFY(!window->isMaximized());
  auto* scroller = qobject_cast<QScrollArea*>(window->widget());
  QVERIFY(scroller != nullptr);
  // The layout's rectangles as they were; the window shows part of them, with scroll bars
  // that reach all of them.
  QCOMPARE(view->size(), layout);
  QTRY_VERIFY(scroller->horizontalScrollBar()->isVisible());
  QTRY_VERIFY(scroller->verticalScrollBar()->isVisible());
  const QSize seen = scroller->viewport()->size();
  QVERIFY2(seen.width() < layout.width() && seen.height() < layout.height(),
           qPrintable(QString("%1x%2").arg(seen.width()).arg(seen.height())));
  QCOMPARE(scroller->horizontalScrollBar()->maximum(), layout.width() - seen.width());
  QCOMPARE(scroller->verticalScrollBar()->maximum(), layout.height() - seen.height());
  // Amt. OK and the value table lie outside the part shown.
  const auto shown = [&](const QWidget* control) {
    const QRect place(control->mapTo(scroller->viewport(), QPoint(0, 0)), control->size());
    return scroller->viewport()->rect().intersects(place);
  };
  auto* amountOk = view->findChild<QPushButton*>(ControlName(kCtlAmountOk));
  QWidget* table = view->findChild<QWidget*>(ControlName(kCtlValueTable));
  QVERIFY(amountOk != nullptr && table != nullptr);
  QVERIFY(!shown(amountOk));
  QVERIFY(!shown(table));

  // Tab from control to control: each one is in sight when it has the focus, Amt. OK and the
  // table too, and Shift+Tab back to the first.
  QStringList reached;
  for (int i = 0; i < 12 && !reached.contains(table->objectName()); ++i) {
    Press(Qt::Key_Tab);
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus != nullptr && view->isAncestorOf(focus));
    QVERIFY2(shown(focus), qPrintable(focus->objectName()));
    // Wholly, where it is no larger than the window.
    const QRect place(focus->mapTo(scroller->viewport(), QPoint(0, 0)), focus->size());
    if (place.width() <= seen.width() && place.height() <= seen.height())
      QVERIFY2(scroller->viewport()->rect().contains(place), qPrintable(focus->objectName()));
    reached << focus->objectName();
  }
  QVERIFY2(reached.contains(amountOk->objectName()), qPrintable(reached.join(' ')));
  QVERIFY2(reached.contains(table->objectName()), qPrintable(reached.join(' ')));
  for (int i = 1; i < reached.size(); ++i) Press(Qt::Key_Tab, Qt::ShiftModifier);
  QCOMPARE(QApplication::focusWidget()->objectName(), reached.first());
  QVERIFY(shown(QApplication::focusWidget()));

  // A new day after Cascade: the same, in a window of the same size.
  Press(Qt::Key_N, Qt::ControlModifier);
  QMdiSubWindow* second = docs->WindowOf(docs->ActiveDocument());
  QVERIFY(second != window && !second->isMaximized());
  QCOMPARE(docs->ActiveView()->size(), layout);
  QCOMPARE(second->size(), window->size());
  QVERIFY(qobject_cast<QScrollArea*>(second->widget())->verticalScrollBar()->isVisible());
  QVERIFY(EatsWithTheKeys());
}

void DayWindowsTest::closingADayBringsTheOneThatWasInFront_data() {
  QTest::addColumn<bool>("cascaded");
  QTest::newRow("maximised") << false;
  QTest::newRow("cascaded") << true;
}

void DayWindowsTest::closingADayBringsTheOneThatWasInFront() {
  QFETCH(bool, cascaded);
  if (cascaded) Choose(Qt::Key_W, Qt::Key_C);
  Press(Qt::Key_N, Qt::ControlModifier);
  Press(Qt::Key_N, Qt::ControlModifier);
  QCOMPARE(Front(), QString("KVT3"));
  Press(Qt::Key_F4, Qt::ControlModifier);
  QTRY_COMPARE(frame_->Documents()->Documents().size(), std::size_t{2});
  QCOMPARE(Front(), QString("KVT2"));
  QCOMPARE(frame_->Documents()->WindowOf(frame_->Documents()->ActiveDocument())->isMaximized(),
           !cascaded);
  QVERIFY(EatsWithTheKeys());

  // KVT1 chosen in the Window menu, then a new day: closed, the new day gives way to KVT1.
  Choose(Qt::Key_W, Qt::Key_1);
  QCOMPARE(Front(), QString("KVT1"));
  Press(Qt::Key_N, Qt::ControlModifier);
  QCOMPARE(Front(), QString("KVT4"));
  Press(Qt::Key_F4, Qt::ControlModifier);
  QTRY_COMPARE(frame_->Documents()->Documents().size(), std::size_t{2});
  QCOMPARE(Front(), QString("KVT1"));
  QVERIFY(EatsWithTheKeys());
}

void DayWindowsTest::ctrlF4ClosesTheDayWhereverTheFocusIs_data() {
  QTest::addColumn<QString>("where");
  QTest::newRow("the view") << "view";
  QTest::newRow("a control") << "control";
  // A menu opened with its keys and closed with Escape: the menu bar keeps the focus, where
  // Ctrl+Z still undoes.
  QTest::newRow("the menu bar after Escape") << "menu bar";
  QTest::newRow("the menu bar after F10") << "F10";
}

// The day window's own Ctrl+F4 (Qt's) works only while the focus is inside that window.
void DayWindowsTest::ctrlF4ClosesTheDayWhereverTheFocusIs() {
  QFETCH(QString, where);
  Press(Qt::Key_N, Qt::ControlModifier);
  DocumentManager* docs = frame_->Documents();
  QCOMPARE(Front(), QString("KVT2"));
  if (where == "control") {
    Press(Qt::Key_Tab);
    Press(Qt::Key_Tab);
  } else if (where == "menu bar") {
    Press(Qt::Key_E, Qt::AltModifier);  // a food in the day, to undo
    Press(Qt::Key_W, Qt::AltModifier);
    QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
  } else if (where == "F10") {
    Press(Qt::Key_F10);
  }
  QWidget* focus = QApplication::focusWidget();
  if (where == "menu bar" || where == "F10") {
    QCOMPARE(focus, frame_->menuBar());
  } else if (where == "view") {
    QCOMPARE(focus, docs->ActiveView());
  } else {
    QVERIFY(focus != nullptr && docs->ActiveView()->isAncestorOf(focus));
  }
  if (where == "menu bar") {
    Press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(static_cast<DayDocument*>(docs->ActiveDocument())->Day().Entries(0).size(),
             std::size_t{0});
  }
  Press(Qt::Key_F4, Qt::ControlModifier);
  QTRY_COMPARE(docs->Documents().size(), std::size_t{1});
  QCOMPARE(Front(), QString("KVT1"));
  QCOMPARE(env_->messages, QStringList());
}

void DayWindowsTest::theWindowMenuMarksTheDayInFront() {
  Press(Qt::Key_N, Qt::ControlModifier);
  Choose(Qt::Key_W, Qt::Key_1);
  QCOMPARE(Front(), QString("KVT1"));
  QMenu* window = frame_->Menus(kMenuDay)[5];
  emit window->aboutToShow();
  QStringList days;
  for (QAction* action : window->actions()) {
    if (action->isSeparator() || action->actionGroup() == nullptr) continue;
    // One of a group of which one is chosen: the menu draws a radio mark, not a check box.
    QCOMPARE(action->actionGroup()->exclusionPolicy(), QActionGroup::ExclusionPolicy::Exclusive);
    days << action->text() + (action->isChecked() ? " (marked)" : "");
  }
  QCOMPARE(days, (QStringList{"&1 KVT1 (marked)", "&2 KVT2"}));
  QCOMPARE(frame_->Action(kCmdFileClose)->text(), QString("&Close\tCtrl+F4"));
}

// F10 does what Alt pressed and released alone does (Qt's own, which QtTest's keys do not make
// offscreen): the menu bar takes the keys, and a title's letter opens its menu. What comes
// after (the first title shown chosen, Escape back to the day, F10 again to leave) is seen on a
// real screen only: the offscreen platform takes the focus from the frame for a moment as the
// menu bar takes it, and the menu bar leaves its keyboard state.
void DayWindowsTest::theMenuBarByF10() {
  QMenuBar* bar = frame_->menuBar();
  QCOMPARE(QApplication::focusWidget(), frame_->Documents()->ActiveView());
  Press(Qt::Key_F10);
  QCOMPARE(QApplication::focusWidget(), bar);
  // The Options menu by its letter, which Alt+O cannot open in a day window (Amt. OK has it).
  QTest::keyClick(bar, Qt::Key_O);
  QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
  QCOMPARE(static_cast<QMenu*>(QApplication::activePopupWidget())->title(), QString("&Options"));
  QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
  QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
}

QTEST_MAIN(DayWindowsTest)
#include "DayWindowsTest.moc"
