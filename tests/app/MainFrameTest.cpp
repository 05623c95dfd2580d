// The main frame in-process: the start variants, menus 2 and 3, the tool bar and status bar,
// the accelerators, command routing, Exit and the recent files.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWhatsThis>
#include <QtTest>

#include "TestEnvironment.h"
#include "app/HelpWindow.h"
#include "app/MainFrame.h"
#include "app/RynApp.h"
#include "day/DayArchive.h"
#include "framework/CommandTarget.h"
#include "framework/DialogTemplate.h"
#include "framework/Texts.h"
#include "ids/CommandIds.h"
#include "ids/ControlIds.h"
#include "ids/ResourceIds.h"
#include "ids/StringIds.h"
#include "reports/PrintDialogs.h"
#include "reports/PrinterFont.h"
#include "reports/Printing.h"
#include "reports/Printouts.h"
#include "resources/Menus.h"
#include "view/DayDocument.h"

using namespace kelvora;
using namespace kelvora::ids;

namespace {

// A day view with an edit box, answering the caloric analysis command.
class FakeView : public DocumentView {
 public:
  FakeView() : edit(new QLineEdit(this)) {
    new QVBoxLayout(this);
    layout()->addWidget(edit);
  }
  bool HandlesCommand(int id) const override { return id == kCmdCaloricAnalysis; }
  void OnCommand(int id) override { received.append(id); }
  QLineEdit* edit;
  QList<int> received;
};

DocumentTemplate DayTemplate() { return DocumentTemplate::Parse(LoadText(kStrDocTemplate)); }

std::unique_ptr<CMainFrame> MakeFrame(test::Environment& env) {
  auto frame = std::make_unique<CMainFrame>(
      env.profile, env.dialogs, DayTemplate(),
      [] { return std::make_unique<CRynDoc>(BuiltInFoods()); },
      [](Document&) -> DocumentView* { return new FakeView; });
  frame->show();
  return frame;
}

FakeView* ActiveView(const CMainFrame& frame) {
  return dynamic_cast<FakeView*>(frame.Documents()->ActiveView());
}

// "&File: &New\tCtrl+N 57600 | - | ..." for every pop-up of a menu.
QStringList Describe(const std::vector<QMenu*>& menus) {
  QStringList out;
  for (QMenu* menu : menus) {
    QStringList items;
    for (QAction* action : menu->actions())
      items << (action->isSeparator()
                    ? QString("-")
                    : action->text() + " " + QString::number(action->data().toInt()));
    out << menu->title() + ": " + items.join(" | ");
  }
  return out;
}

QStringList MenuBarTitles(CMainFrame& frame) {
  QStringList titles;
  for (QAction* action : frame.menuBar()->actions()) titles << action->text();
  return titles;
}

}  // namespace

class MainFrameTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void cleanupTestCase() { env_.reset(); }
  void init();

  void startVariants_data();
  void startVariants();
  void menusAsTabled();
  void menusSwitchWithTheActiveDay();
  void windowMenuListsDays();
  void caption();
  void toolBarButtons();
  void statusBarPrompts();
  void barsShowAndHide();
  void toolsCommandsWithoutDay();
  void deadKeysDoNothing_data();
  void deadKeysDoNothing();
  void deadKeysInAnotherWindow();
  void textBoxesKeepTheirClipboardKeys_data();
  void textBoxesKeepTheirClipboardKeys();
  void liveAccelerators();
  void helpKeys();
  void viewCommandsRouteToTheView();
  void aDayTakesItsKeysAtOnce();
  void undoAndRedoFromTheKeysAndTheMenu();
  void aDayWithStepsToUndoCloses();
  void aDayAnswersPrintAndTheAnalysis();
  void lockKeyPanes();
  void droppedFilesOpen();
  void exitAsksAboutChangedDays();
  void exitWritesSettings_data();
  void exitWritesSettings();
  void recentFilesSurviveRestart();
  void longRecentPathsShortened();
  void firstMessageBoxCentredOverTheFrame();

 private:
  std::unique_ptr<CRynApp> Start(const QStringList& args);
  std::unique_ptr<test::Environment> env_;
  QString day_;
};

void MainFrameTest::initTestCase() {
  env_ = std::make_unique<test::Environment>();
  day_ = env_->Work("mon.kv2");
  QVERIFY(test::WriteFile(day_, test::EmptyDayBytes()));
  QVERIFY(test::WriteFile(env_->Work("my day.kv2"), test::EmptyDayBytes()));
}

void MainFrameTest::init() {
  // The changed days an earlier test's program left are not offered to this one.
  QDir(env_->Path("state/kelvora/recovery")).removeRecursively();
  env_->messages.clear();
  env_->answers.clear();
  env_->chosenPaths.clear();
  QFile::remove(env_->profile.FilePath());
}

std::unique_ptr<CRynApp> MainFrameTest::Start(const QStringList& args) {
  auto app = std::make_unique<CRynApp>(args, env_->Run());
  app->SetRegisterShell(false);
  if (!app->InitInstance()) return nullptr;
  return app;
}

void MainFrameTest::startVariants_data() {
  QTest::addColumn<QStringList>("args");
  QTest::addColumn<QStringList>("titles");
  QTest::addColumn<QString>("message");
  QTest::newRow("no argument") << QStringList{} << QStringList{"KVT1"} << QString();
  QTest::newRow("-e") << QStringList{"-e"} << QStringList{} << QString();
  QTest::newRow("day path") << QStringList{"mon.kv2"} << QStringList{"mon.kv2"} << QString();
  QTest::newRow("-e with path") << QStringList{"-e", "mon.kv2"} << QStringList{"mon.kv2"}
                                << QString();
  QTest::newRow("path with blank")
      << QStringList{"my", "day.kv2"} << QStringList{"my day.kv2"} << QString();
  QTest::newRow("missing path") << QStringList{"gone.kv2"} << QStringList{}
                                << QString(
                                       "%1\nCannot find this file.\nPlease verify that the "
                                       "correct path and file name are given.");
}

void MainFrameTest::startVariants() {
  QFETCH(QStringList, args);
  QFETCH(QStringList, titles);
  QFETCH(QString, message);
  std::unique_ptr<CRynApp> app = Start(args);
  QVERIFY(app);
  CMainFrame* frame = app->MainFrame();
  QVERIFY(frame->isVisible());
  QVERIFY(frame->isMaximized());
  QStringList open;
  for (Document* document : frame->Documents()->Documents())
    open << QString::fromStdString(document->Title());
  QCOMPARE(open, titles);
  QCOMPARE(frame->CurrentMenuId(), titles.isEmpty() ? kMenuNoDay : kMenuDay);
  if (message.isEmpty()) {
    QCOMPARE(env_->messages, QStringList());
  } else {
    QCOMPARE(env_->messages, QStringList{message.arg(env_->Work("gone.kv2"))});
    // The program goes on: a new day can still be made.
    frame->OnCommand(kCmdFileNew);
    QCOMPARE(frame->Documents()->Documents().size(), std::size_t{1});
  }
}

void MainFrameTest::menusAsTabled() {
  std::unique_ptr<CMainFrame> frame = MakeFrame(*env_);
  const QStringList menu2 = {
      "&File: &New\tCtrl+N 57600 | &Open...\tCtrl+O 57601 | - | P&rint Setup... 57606 | - | "
      "Recent File 0 | - | E&xit 57665",
      "&View: &Review Days… 32790 | - | &Toolbar 59392 | &Status Bar 59393",
      "&Tools: &Weight Control Plan ... 32779 | &Body Mass Index ... 32776 | - | "
      "&Desirable weight ... 32768 | Caloric &need ... 32769 | - | Weight &Log… 32791",
      "&Help: &Index 57666 | &Using Help 57667 | - | &About Kelvora Vantreel... 57664",
  };
  const QStringList menu3 = {
      "&File: &New\tCtrl+N 57600 | &Open...\tCtrl+O 57601 | &Close\tCtrl+F4 57602 | &Save\tCtrl+S "
      "57603 | "
      "Save &As... 57604 | - | &Print...\tCtrl+P 57607 | Print Pre&view 57609 | "
      "P&rint Setup... 57606 | - | Recent File 0 | - | E&xit 57665",
      "&Edit: &Undo\tCtrl+Z 57643 | &Redo\tCtrl+Y 57644 | - | Cu&t\tCtrl+X 57635 | "
      "&Copy\tCtrl+C 57634 | &Paste\tCtrl+V 57637 | Select &All\tCtrl+A 57642 | - | "
      "Save Meal as &Food… 32792 | Rec&ipes… 32793",
      "&View: &Caloric analysis ... 32785 | &Nutrient analysis ... 32786 | "
      "&Review Days… 32790 | - | &Toolbar 59392 | &Status Bar 59393",
      "&Tools: &Weight Control Plan ... 32779 | &Body Mass Index ... 32776 | - | "
      "&Desirable weight ... 32768 | Caloric &need ... 32769 | - | Weight &Log… 32791",
      "&Options: &Search Mode 32772 | Food &Groups Mode 32773 | &Personal Food Database 32777 | - "
      "| "
      "Choose Printer &Font ... 32778 | Set Fat &Warning Level ... 32782 | &Units\u2026 32795",
      "&Window: &Cascade 57650 | &Tile 57651 | &Arrange Icons 57649",
      "&Help: &Index 57666 | &Using Help 57667 | - | &About Kelvora Vantreel... 57664",
  };
  QCOMPARE(Describe(frame->Menus(kMenuNoDay)), menu2);
  QCOMPARE(Describe(frame->Menus(kMenuDay)), menu3);
  // Every command of the menus has its prompt.
  for (int menuId : {kMenuNoDay, kMenuDay})
    for (QMenu* menu : frame->Menus(menuId))
      for (QAction* action : menu->actions())
        if (!action->isSeparator() && action->data().toInt() != 0)
          QVERIFY2(!action->statusTip().isEmpty(), qPrintable(action->text()));
  QVERIFY(!frame->Action(kCmdRecentFile1));  // the recent list fills the place holder
}

void MainFrameTest::menusSwitchWithTheActiveDay() {
  std::unique_ptr<CMainFrame> frame = MakeFrame(*env_);
  QCOMPARE(MenuBarTitles(*frame), (QStringList{"&File", "&View", "&Tools", "&Help"}));
  frame->OnCommand(kCmdFileNew);
  QCOMPARE(MenuBarTitles(*frame),
           (QStringList{"&File", "&Edit", "&View", "&Tools", "&Options", "&Window", "&Help"}));
  QVERIFY(frame->Action(kCmdFileSave)->isEnabled());
  frame->OnCommand(kCmdFileClose);
  QCOMPARE(MenuBarTitles(*frame), (QStringList{"&File", "&View", "&Tools", "&Help"}));
  QVERIFY(!frame->Action(kCmdFileSave)->isEnabled());
}

void MainFrameTest::windowMenuListsDays() {
  std::unique_ptr<CMainFrame> frame = MakeFrame(*env_);
  frame->OnCommand(kCmdFileNew);
  frame->OnCommand(kCmdFileNew);
  QMenu* window = frame->Menus(kMenuDay)[5];
  emit window->aboutToShow();
  QStringList entries;
  for (QAction* action : window->actions())
    if (!action->isSeparator())
      entries << action->text() + (action->isChecked() ? " (active)" : "");
  QCOMPARE(entries,
           (QStringList{"&Cascade", "&Tile", "&Arrange Icons", "&1 KVT1", "&2 KVT2 (active)"}));
  // Choosing an entry activates its day.
  window->actions().at(4)->trigger();
  QCOMPARE(QString::fromStdString(frame->Documents()->ActiveDocument()->Title()), QString("KVT1"));
}

void MainFrameTest::caption() {
  std::unique_ptr<CMainFrame> frame = MakeFrame(*env_);
  QCOMPARE(frame->windowTitle(), QString("Kelvora Vantreel"));
  frame->OnCommand(kCmdFileNew);
  QMdiSubWindow* window = frame->MdiArea()->currentSubWindow();
  window->showNormal();
  QCOMPARE(frame->windowTitle(), QString("Kelvora Vantreel - KVT1"));
  // Maximised, the day's title stands in brackets, once.
  window->showMaximized();
  QCOMPARE(frame->windowTitle(), QString("Kelvora Vantreel - [KVT1]"));
  window->showNormal();
  QCOMPARE(frame->windowTitle(), QString("Kelvora Vantreel - KVT1"));
}

void MainFrameTest::toolBarButtons() {
  std::unique_ptr<CMainFrame> frame = MakeFrame(*env_);
  QList<int> commands;
  for (QAction* action : frame->ToolBar()->actions()) {
    commands << (action->isSeparator() ? 0 : action->data().toInt());
    if (action->isSeparator()) continue;
    QVERIFY(!action->icon().isNull());
    // Drawn for the tool bar's 24 pixels, and for twice that where a screen has two pixels or
    // more per point (this one has one).
    QCOMPARE(qApp->devicePixelRatio(), 1.0);
    QCOMPARE(action->icon().availableSizes(), QList<QSize>{QSize(24, 24)});
  }
  QCOMPARE(commands, (QList<int>{kCmdFileNew, kCmdFileOpen, kCmdFileSave, 0, kCmdPrint,
                                 kCmdAppAbout, kCmdContextHelp}));
  // Short names as tool tips; the prompts are the status bar's.
  QStringList tips;
  for (QAction* action : frame->ToolBar()->actions())
    if (!action->isSeparator()) tips << frame->ToolBar()->widgetForAction(action)->toolTip();
  QCOMPARE(tips, (QStringList{"New", "Open", "Save", "Print", "About Kelvora Vantreel", "Help"}));
  // The six images differ from each other.
  QSet<QByteArray> images;
  for (QAction* action : frame->ToolBar()->actions()) {
    if (action->isSeparator()) continue;
    const QImage image = action->icon().pixmap(24).toImage();
    images.insert(
        QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()));
  }
  QCOMPARE(images.size(), 6);
}

void MainFrameTest::statusBarPrompts() {
  std::unique_ptr<CMainFrame> frame = MakeFrame(*env_);
  QLabel* pane = frame->MessagePane();
  QCOMPARE(pane->text(), QString("For Help, press F1"));
  auto* newButton =
      qobject_cast<QToolButton*>(frame->ToolBar()->widgetForAction(frame->Action(kCmdFileNew)));
  QVERIFY(newButton);
  frame->Action(kCmdFileNew)->showStatusText(newButton);
  QCOMPARE(pane->text(), QString("Create a new document"));
  QStatusTipEvent leave((QString()));
  QApplication::sendEvent(newButton, &leave);
  QCOMPARE(pane->text(), QString("For Help, press F1"));
  // A menu shows its prompts through the menu bar that opened it.
  frame->Action(kCmdWeightPlan)->showStatusText(frame->menuBar());
  QCOMPARE(pane->text(), QString("Set up plan to control your weight"));
  QVERIFY(frame->IndicatorPane(kIndicatorCaps) && frame->IndicatorPane(kIndicatorNum) &&
          frame->IndicatorPane(kIndicatorScroll));
}

void MainFrameTest::barsShowAndHide() {
  std::unique_ptr<CMainFrame> frame = MakeFrame(*env_);
  for (int id : {kCmdViewToolbar, kCmdViewStatusBar}) {
    QWidget* bar =
        id == kCmdViewToolbar ? static_cast<QWidget*>(frame->ToolBar()) : frame->statusBar();
    QAction* action = frame->Action(id);
    QVERIFY(action->isCheckable() && action->isChecked() && bar->isVisible());
    action->trigger();
    QVERIFY(!bar->isVisible());
    QVERIFY(!action->isChecked());
    action->trigger();
    QVERIFY(bar->isVisible());
    QVERIFY(action->isChecked());
  }
}

void MainFrameTest::toolsCommandsWithoutDay() {
  std::unique_ptr<CMainFrame> frame = MakeFrame(*env_);
  // Without their dialogs the commands exist and open nothing: no window, modal or not, and
  // no message.
  const QWidgetList before = QApplication::topLevelWidgets();
  QStringList opened;
  for (int id : {kCmdWeightPlan, kCmdBodyMassIndex, kCmdDesirableWeight, kCmdCaloricNeed}) {
    QVERIFY(frame->Action(id)->isEnabled());
    // A modal window runs an event loop of its own, where this finds and closes it.
    QTimer::singleShot(0, frame.get(), [&opened] {
      if (QWidget* modal = QApplication::activeModalWidget()) {
        opened << modal->metaObject()->className();
        modal->close();
      }
    });
    frame->Action(id)->trigger();
    QCoreApplication::processEvents();
  }
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->isVisible() && !before.contains(window))
      opened << window->metaObject()->className();
  QCOMPARE(opened, QStringList());
  QCOMPARE(env_->messages, QStringList());
  QVERIFY(frame->Documents()->Documents().empty());
  QList<int> ran;
  for (int id : {kCmdWeightPlan, kCmdBodyMassIndex, kCmdDesirableWeight, kCmdCaloricNeed}) {
    frame->SetToolDialog(id, [&ran, id](QWidget* parent) {
      auto* dialog = new QDialog(parent);
      QTimer::singleShot(0, dialog, [&ran, dialog, id] {
        ran << id * (dialog->isModal() ? 1 : -1);
        dialog->accept();
      });
      return dialog;
    });
  }
  for (int id : {kCmdWeightPlan, kCmdBodyMassIndex, kCmdDesirableWeight, kCmdCaloricNeed})
    frame->Action(id)->trigger();
  QCOMPARE(ran,
           (QList<int>{kCmdWeightPlan, kCmdBodyMassIndex, kCmdDesirableWeight, kCmdCaloricNeed}));
  QVERIFY(frame->Documents()->Documents().empty());
  QVERIFY(frame->findChildren<QDialog*>().isEmpty());  // each dialog went after it ran
}

void MainFrameTest::deadKeysDoNothing_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("modifiers");
  QTest::newRow("Ctrl+Z") << int(Qt::Key_Z) << int(Qt::ControlModifier);
  QTest::newRow("Alt+Backspace") << int(Qt::Key_Backspace) << int(Qt::AltModifier);
  QTest::newRow("F6") << int(Qt::Key_F6) << int(Qt::NoModifier);
  QTest::newRow("Shift+F6") << int(Qt::Key_F6) << int(Qt::ShiftModifier);
}

void MainFrameTest::deadKeysDoNothing() {
  QFETCH(int, key);
  QFETCH(int, modifiers);
  std::unique_ptr<CMainFrame> frame = MakeFrame(*env_);
  frame->OnCommand(kCmdFileNew);
  FakeView* view = ActiveView(*frame);
  QVERIFY(view);
  // A shortcut of the same keys somewhere in the window never fires either.
  int fired = 0;
  auto* shortcut =
      new QShortcut(QKeyCombination(Qt::KeyboardModifiers(modifiers), Qt::Key(key)), frame.get());
  shortcut->setContext(Qt::ApplicationShortcut);
  connect(shortcut, &QShortcut::activated, [&fired] { ++fired; });

  frame->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(frame.get()));
  QApplication::clipboard()->setText("clip");
  view->edit->setText("abc");
  QTest::keyClicks(view->edit, "de");  // typing still works: undo would take it back
  view->edit->selectAll();
  view->edit->setFocus();
  QTest::keyClick(view->edit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
  QCOMPARE(view->edit->text(), QString("abcde"));
  QCOMPARE(view->edit->selectedText(), QString("abcde"));
  QCOMPARE(QApplication::clipboard()->text(), QString("clip"));
  QCOMPARE(fired, 0);
  QCOMPARE(frame->Documents()->Documents().size(), std::size_t{1});
}

void MainFrameTest::deadKeysInAnotherWindow() {
  std::unique_ptr<CMainFrame> frame = MakeFrame(*env_);
  QDialog dialog;
  auto* edit = new QLineEdit(&dialog);
  dialog.show();
  edit->setFocus();
  QApplication::clipboard()->setText("clip");
  edit->setText("abc");
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_F6);
  QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(edit->text(), QString("abc"));
  QCOMPARE(edit->selectedText(), QString("abc"));
  // The frame's own accelerators stay in the frame.
  QTest::keyClick(edit, Qt::Key_N, Qt::ControlModifier);
  QVERIFY(frame->Documents()->Documents().empty());
}

void MainFrameTest::textBoxesKeepTheirClipboardKeys_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("modifiers");
  QTest::addColumn<QString>("text");       // the box's text after the key
  QTest::addColumn<QString>("selected");   // its selected text
  QTest::addColumn<QString>("clipboard");  // what the clipboard holds
  const int ctrl = Qt::ControlModifier;
  const int shift = Qt::ShiftModifier;
  QTest::newRow("Ctrl+X") << int(Qt::Key_X) << ctrl << "ab"
                          << ""
                          << "cde";
  QTest::newRow("Shift+Del") << int(Qt::Key_Delete) << shift << "ab"
                             << ""
                             << "cde";
  QTest::newRow("Ctrl+C") << int(Qt::Key_C) << ctrl << "abcde"
                          << "cde"
                          << "cde";
  QTest::newRow("Ctrl+Ins") << int(Qt::Key_Insert) << ctrl << "abcde"
                            << "cde"
                            << "cde";
  QTest::newRow("Ctrl+V") << int(Qt::Key_V) << ctrl << "abclip"
                          << ""
                          << "clip";
  QTest::newRow("Shift+Ins") << int(Qt::Key_Insert) << shift << "abclip"
                             << ""
                             << "clip";
  QTest::newRow("Ctrl+A") << int(Qt::Key_A) << ctrl << "abcde"
                          << "abcde"
                          << "clip";
}

// Cut, copy, paste and select all are the text's in a box the user types into, in a day
// window (whose view here answers none of them) and in another window alike.
void MainFrameTest::textBoxesKeepTheirClipboardKeys() {
  QFETCH(int, key);
  QFETCH(int, modifiers);
  QFETCH(QString, text);
  QFETCH(QString, selected);
  QFETCH(QString, clipboard);
  std::unique_ptr<CMainFrame> frame = MakeFrame(*env_);
  frame->OnCommand(kCmdFileNew);
  frame->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(frame.get()));
  QDialog dialog(frame.get());
  auto* dialogEdit = new QLineEdit(&dialog);
  for (QLineEdit* edit : {ActiveView(*frame)->edit, dialogEdit}) {
    if (edit == dialogEdit) {
      dialog.show();
      QVERIFY(QTest::qWaitForWindowActive(&dialog));
    }
    QApplication::clipboard()->setText("clip");
    edit->setText("abcde");
    edit->setFocus();
    edit->setSelection(2, 3);
    QTest::keyClick(edit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(edit->text(), text);
    QCOMPARE(edit->selectedText(), selected);
    QCOMPARE(QApplication::clipboard()->text(), clipboard);
  }
}

void MainFrameTest::liveAccelerators() {
  std::unique_ptr<CMainFrame> frame = MakeFrame(*env_);
  QTest::keyClick(frame.get(), Qt::Key_N, Qt::ControlModifier);
  QCOMPARE(frame->Documents()->Documents().size(), std::size_t{1});
  // From inside the day's edit box as well.
  QTest::keyClick(ActiveView(*frame)->edit, Qt::Key_N, Qt::ControlModifier);
  QCOMPARE(frame->Documents()->Documents().size(), std::size_t{2});
  // Ctrl+S saves through the file dialog.
  env_->chosenPaths << env_->Work("saved.kv2");
  QTest::keyClick(ActiveView(*frame)->edit, Qt::Key_S, Qt::ControlModifier);
  QCOMPARE(QString::fromStdString(frame->Documents()->ActiveDocument()->Title()),
           QString("saved.kv2"));
  QVERIFY(QFileInfo::exists(env_->Work("saved.kv2")));
  // Ctrl+O asks for a file; cancelled, nothing opens.
  QTest::keyClick(frame.get(), Qt::Key_O, Qt::ControlModifier);
  QCOMPARE(frame->Documents()->Documents().size(), std::size_t{2});
}

void MainFrameTest::helpKeys() {
  std::unique_ptr<CMainFrame> frame = MakeFrame(*env_);
  QTest::keyClick(frame.get(), Qt::Key_F1);
  QVERIFY(frame->SharedHelpWindow());
  QCOMPARE(frame->SharedHelpWindow()->CurrentTopic(), QString("index.html"));
  QVERIFY(!frame->SharedHelpWindow()->Browser()->toPlainText().isEmpty());
  frame->OnCommand(kCmdFileNew);
  frame->activateWindow();
  ActiveView(*frame)->edit->setFocus();
  QTest::keyClick(ActiveView(*frame)->edit, Qt::Key_F1);
  QCOMPARE(frame->SharedHelpWindow()->CurrentTopic(), QString("day.html"));
  frame->OnCommand(kCmdHelpUsing);
  QCOMPARE(frame->SharedHelpWindow()->CurrentTopic(), QString("using.html"));

  // In a modal dialog F1 opens its page in a help window of the dialog's own.
  QDialog dialog(frame.get());
  dialog.setProperty(kHelpTopicProperty, "bmi.html");
  auto* edit = new QLineEdit(&dialog);
  QTimer::singleShot(0, &dialog, [&] {
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_F1);
    dialog.accept();
  });
  dialog.exec();
  auto* own = dialog.findChild<HelpWindow*>();
  QVERIFY(own);
  QCOMPARE(own->CurrentTopic(), QString("bmi.html"));

  QTest::keyClick(frame.get(), Qt::Key_F1, Qt::ShiftModifier);
  QVERIFY(QWhatsThis::inWhatsThisMode());
  QWhatsThis::leaveWhatsThisMode();
  frame->Action(kCmdContextHelp)->trigger();
  QVERIFY(QWhatsThis::inWhatsThisMode());
  QWhatsThis::leaveWhatsThisMode();
}

void MainFrameTest::viewCommandsRouteToTheView() {
  std::unique_ptr<CMainFrame> frame = MakeFrame(*env_);
  frame->OnCommand(kCmdFileNew);
  frame->UpdateCommandStates();
  // The fake view answers the caloric analysis, nobody the nutrient analysis.
  QVERIFY(frame->Action(kCmdCaloricAnalysis)->isEnabled());
  QVERIFY(!frame->Action(kCmdNutrientAnalysis)->isEnabled());
  frame->Action(kCmdCaloricAnalysis)->trigger();
  frame->OnCommand(kCmdNutrientAnalysis);
  QCOMPARE(ActiveView(*frame)->received, QList<int>{kCmdCaloricAnalysis});
}

// From a fresh start, without a click or Tab first: whenever a day's window becomes active
// (start, New, Open, the Window menu, a close that leaves another day in front) its view has
// the focus, no control of it, and Alt+E eats at once, the keys coming as the user's do.
void MainFrameTest::aDayTakesItsKeysAtOnce() {
  std::unique_ptr<CRynApp> app = Start({});
  CMainFrame* frame = app->MainFrame();
  QVERIFY(QTest::qWaitForWindowActive(frame));
  DocumentManager* docs = frame->Documents();
  const auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(frame->windowHandle(), key, modifiers);
  };
  const auto entries = [](Document* day) {
    return static_cast<CRynDoc*>(day)->Day().Entries(0).size();
  };
  const auto eatsAtOnce = [&](const char* how) {
    Document* day = docs->ActiveDocument();
    QVERIFY2(day != nullptr, how);
    // The frame's focus widget: the one with the focus, or that gets it when the frame is
    // active again (hiding the banner leaves no window active on the offscreen platform).
    QVERIFY2(frame->focusWidget() == docs->ActiveView(), how);
    const std::size_t before = entries(day);
    press(Qt::Key_E, Qt::AltModifier);
    QVERIFY2(entries(day) == before + 1, how);
  };

  eatsAtOnce("started");
  Document* first = docs->ActiveDocument();
  press(Qt::Key_N, Qt::ControlModifier);
  QVERIFY(docs->ActiveDocument() != first);
  eatsAtOnce("new");
  // Tile brings the maximised days to their normal size, which Qt does by hiding each one for
  // a moment: the focus stays where it was, in the view or in a control the user chose.
  frame->OnCommand(kCmdWindowTile);
  eatsAtOnce("tiled");
  QWidget* amountBox = docs->ActiveView()->findChild<QWidget*>(ControlName(kCtlAmount));
  amountBox->setFocus();
  docs->WindowOf(docs->ActiveDocument())->showMaximized();
  docs->WindowOf(docs->ActiveDocument())->showNormal();
  QCOMPARE(frame->focusWidget(), amountBox);
  docs->ActiveView()->setFocus();
  env_->chosenPaths << day_;
  press(Qt::Key_O, Qt::ControlModifier);
  QCOMPARE(QString::fromStdString(docs->ActiveDocument()->Title()), QString("mon.kv2"));
  eatsAtOnce("opened");
  Document* opened = docs->ActiveDocument();

  // Back to the first day through the Window menu, after a control of it had the focus.
  docs->ViewOf(first)->findChild<QWidget*>(ControlName(kCtlMealSelector))->setFocus();
  QMdiSubWindow* window = docs->WindowOf(first);
  frame->MdiArea()->setActiveSubWindow(docs->WindowOf(opened));
  QMenu* windowMenu = frame->Menus(kMenuDay)[5];
  emit windowMenu->aboutToShow();
  QAction* entry = nullptr;
  for (QAction* action : windowMenu->actions())
    if (action->text() == "&1 KVT1") entry = action;
  QVERIFY(entry != nullptr);
  entry->trigger();
  QCOMPARE(frame->MdiArea()->currentSubWindow(), window);
  eatsAtOnce("chosen in the Window menu");
  QCOMPARE(entries(first), std::size_t{2});
  // Shortcuts want an active frame (hiding the banner left none active offscreen).
  frame->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(frame));
  press(Qt::Key_F6, Qt::ControlModifier);
  QVERIFY(frame->MdiArea()->currentSubWindow() != window);
  eatsAtOnce("Ctrl+F6");
  press(Qt::Key_F6, Qt::ControlModifier | Qt::ShiftModifier);
  QCOMPARE(frame->MdiArea()->currentSubWindow(), window);
  eatsAtOnce("Ctrl+Shift+F6");
  QCOMPARE(entries(first), std::size_t{3});

  // Closing it (Ctrl+F4, after the question about its changes) brings another day to the
  // front, with the keys.
  env_->answers << MessageResult::No;
  press(Qt::Key_F4, Qt::ControlModifier);
  QCOMPARE(env_->messages, QStringList{"Save Changes to Untitled?"});
  const std::vector<Document*> left = docs->Documents();
  QVERIFY(std::find(left.begin(), left.end(), first) == left.end());
  eatsAtOnce("in front after a close");
}

// Undo and Redo through the keys a user presses and the Edit menu they read, on a real day:
// the items name the step and are grey when there is none, and the modified flag follows.
void MainFrameTest::undoAndRedoFromTheKeysAndTheMenu() {
  std::unique_ptr<CRynApp> app = Start({});
  CMainFrame* frame = app->MainFrame();
  QVERIFY(QTest::qWaitForWindowActive(frame));
  DocumentManager* docs = frame->Documents();
  auto* day = static_cast<CRynDoc*>(docs->ActiveDocument());
  QVERIFY(day);
  const auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(frame->windowHandle(), key, modifiers);
  };
  const auto menu = [&] {
    QMenu* edit = frame->Menus(kMenuDay)[1];
    emit edit->aboutToShow();
    QStringList items;
    for (QAction* action : edit->actions().mid(0, 2))
      items << action->text() + (action->isEnabled() ? "" : " (grey)");
    return items;
  };
  const auto entries = [&] { return day->Day().Entries(0).size(); };

  QCOMPARE(menu(), (QStringList{"&Undo\tCtrl+Z (grey)", "&Redo\tCtrl+Y (grey)"}));
  press(Qt::Key_E, Qt::AltModifier);
  press(Qt::Key_E, Qt::AltModifier);
  QCOMPARE(entries(), std::size_t{2});
  QCOMPARE(menu(), (QStringList{"&Undo Eat\tCtrl+Z", "&Redo\tCtrl+Y (grey)"}));
  press(Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(entries(), std::size_t{1});
  QCOMPARE(menu(), (QStringList{"&Undo Eat\tCtrl+Z", "&Redo Eat\tCtrl+Y"}));
  press(Qt::Key_Backspace, Qt::AltModifier);
  QCOMPARE(entries(), std::size_t{0});
  QVERIFY(!day->IsModified());
  press(Qt::Key_Y, Qt::ControlModifier);
  press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  QCOMPARE(entries(), std::size_t{2});
  QVERIFY(day->IsModified());
  QCOMPARE(menu(), (QStringList{"&Undo Eat\tCtrl+Z", "&Redo\tCtrl+Y (grey)"}));
  // The meal's last line selected, Alt+D deletes it; the menu names the delete.
  press(Qt::Key_D, Qt::AltModifier);
  QCOMPARE(entries(), std::size_t{1});
  QCOMPARE(menu().first(), QString("&Undo Delete\tCtrl+Z"));

  // Saved, the day is unmodified; undone past the save, modified again; redone, not.
  const QString path = env_->Work("undo.kv2");
  env_->chosenPaths << path;
  press(Qt::Key_S, Qt::ControlModifier);
  QVERIFY(!day->IsModified());
  frame->Menus(kMenuDay)[1]->actions().at(0)->trigger();
  QCOMPARE(entries(), std::size_t{2});
  QVERIFY(day->IsModified());
  press(Qt::Key_Y, Qt::ControlModifier);
  QVERIFY(!day->IsModified());

  // Without a day both are grey and the keys do nothing.
  QVERIFY(docs->Close(day));
  frame->UpdateCommandStates();
  QVERIFY(!frame->Action(kCmdEditUndo)->isEnabled());
  QVERIFY(!frame->Action(kCmdEditRedo)->isEnabled());
  press(Qt::Key_Z, Qt::ControlModifier);
  QVERIFY(docs->Documents().empty());
}

// Open a day, I Eat, Ctrl+S, Ctrl+F4, as a user does: the day goes with its undo history and
// asks nothing, and nothing of it hears its history go after its window has gone (what the
// sanitizer build holds).
void MainFrameTest::aDayWithStepsToUndoCloses() {
  const QString path = env_->Work("steps.kv2");
  QVERIFY(test::WriteFile(path, test::EmptyDayBytes()));
  std::unique_ptr<CRynApp> app = Start({path});
  CMainFrame* frame = app->MainFrame();
  QVERIFY(QTest::qWaitForWindowActive(frame));
  DocumentManager* docs = frame->Documents();
  auto* day = static_cast<DayDocument*>(docs->ActiveDocument());
  QVERIFY(day);
  const auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(frame->windowHandle(), key, modifiers);
  };
  press(Qt::Key_E, Qt::AltModifier);
  press(Qt::Key_E, Qt::AltModifier);
  press(Qt::Key_Z, Qt::ControlModifier);
  press(Qt::Key_S, Qt::ControlModifier);
  QVERIFY(!day->IsModified());
  QCOMPARE(day->UndoStack().count(), 2);
  press(Qt::Key_F4, Qt::ControlModifier);
  QVERIFY(docs->Documents().empty());
  QCOMPARE(env_->messages, QStringList());
  Meals saved;
  QCOMPARE(ReadDayFile(QFile::encodeName(path).toStdString(), saved), FileError::None);
  QCOMPARE(saved[0].size(), std::size_t{1});
}

void MainFrameTest::aDayAnswersPrintAndTheAnalysis() {
  QList<PrintDialogKind> asked;
  QPrinter* printer = nullptr;
  env_->printDialogs.print = [&](const PrintDialogRequest& request) {
    asked << request.kind;
    printer = request.printer;
    return false;
  };
  std::unique_ptr<CRynApp> app = Start({"-e"});
  QVERIFY(app);
  CMainFrame* frame = app->MainFrame();
  const QList<int> dayCommands = {kCmdPrint, kCmdPrintPreview, kCmdPrinterFont, kCmdCaloricAnalysis,
                                  kCmdNutrientAnalysis};
  for (int id : dayCommands)
    QVERIFY2(!frame->Action(id)->isEnabled(), qPrintable(QString::number(id)));
  // Print Setup without a day, on the program's printer.
  frame->OnCommand(kCmdPrintSetup);
  QCOMPARE(asked, QList<PrintDialogKind>{PrintDialogKind::PrintSetup});
  QCOMPARE(printer, &app->Printing().printer.Printer());

  frame->OnCommand(kCmdFileNew);
  for (int id : dayCommands)
    QVERIFY2(frame->Action(id)->isEnabled(), qPrintable(QString::number(id)));
  QToolButton* print = nullptr;
  for (QToolButton* button : frame->ToolBar()->findChildren<QToolButton*>())
    if (button->defaultAction() == frame->Action(kCmdPrint)) print = button;
  QVERIFY(print != nullptr && print->isEnabled());
  // Ctrl+P, the tool bar button and the menu item reach the print dialog; so does the preview.
  asked.clear();
  QTest::keyClick(frame, Qt::Key_P, Qt::ControlModifier);
  print->click();
  frame->Action(kCmdPrint)->trigger();
  QCOMPARE(asked, QList<PrintDialogKind>(3, PrintDialogKind::Print));
  QCOMPARE(printer, &app->Printing().printer.Printer());
  asked.clear();
  frame->OnCommand(kCmdPrintPreview);
  frame->OnCommand(kCmdPrinterFont);
  QCOMPARE(asked, (QList<PrintDialogKind>{PrintDialogKind::Preview, PrintDialogKind::Font}));
  env_->printDialogs.print = nullptr;
}

void MainFrameTest::lockKeyPanes() {
  std::unique_ptr<CMainFrame> frame = MakeFrame(*env_);
  frame->SetLockKeyReader([] { return std::optional(LockKeyStates{true, false, true}); });
  QCOMPARE(frame->IndicatorPane(kIndicatorCaps)->text(), QString("CAP"));
  QCOMPARE(frame->IndicatorPane(kIndicatorNum)->text(), QString());
  QCOMPARE(frame->IndicatorPane(kIndicatorScroll)->text(), QString("SCRL"));
  frame->SetLockKeyReader([] { return std::optional<LockKeyStates>(); });
  QCOMPARE(frame->IndicatorPane(kIndicatorCaps)->text(), QString());
  QVERIFY(frame->IndicatorPane(kIndicatorCaps)->minimumWidth() > 0);  // there, but blank
}

void MainFrameTest::droppedFilesOpen() {
  std::unique_ptr<CMainFrame> frame = MakeFrame(*env_);
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(day_), QUrl::fromLocalFile(env_->Work("gone.kv2")),
                QUrl("https://example.org/x.kv2")});
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(frame.get(), &enter);
  QVERIFY(enter.isAccepted());
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(frame.get(), &drop);
  QCOMPARE(frame->Documents()->Documents().size(), std::size_t{1});
  QCOMPARE(QString::fromStdString(frame->Documents()->ActiveDocument()->Title()),
           QString("mon.kv2"));
  QCOMPARE(env_->messages.size(), 1);  // the missing file's message, as File Open gives it
  QVERIFY(env_->messages.first().startsWith(env_->Work("gone.kv2") + "\nCannot find this file."));
}

void MainFrameTest::exitAsksAboutChangedDays() {
  std::unique_ptr<CRynApp> app = Start({});
  CMainFrame* frame = app->MainFrame();
  frame->OnCommand(kCmdFileNew);
  QSignalSpy exiting(frame, &CMainFrame::exiting);
  std::vector<Document*> days = frame->Documents()->Documents();
  QCOMPARE(days.size(), std::size_t{2});
  days[1]->SetModified(true);

  env_->answers << MessageResult::Cancel;
  frame->OnCommand(kCmdAppExit);
  QCOMPARE(env_->messages, QStringList{"Save Changes to Untitled?"});
  QVERIFY(frame->isVisible());
  QCOMPARE(frame->Documents()->Documents().size(), std::size_t{2});
  QCOMPARE(exiting.count(), 0);

  env_->messages.clear();
  env_->answers << MessageResult::No;
  frame->OnCommand(kCmdAppExit);
  QCOMPARE(env_->messages, QStringList{"Save Changes to Untitled?"});  // only the changed day
  QVERIFY(!frame->isVisible());
  QCOMPARE(exiting.count(), 1);
  QVERIFY(frame->Documents()->Documents().empty());
}

void MainFrameTest::exitWritesSettings_data() {
  QTest::addColumn<QByteArray>("pages");
  QTest::addColumn<bool>("written");
  QTest::newRow("preview pages 2") << QByteArray("2") << true;
  QTest::newRow("preview pages 0") << QByteArray("0") << false;
}

void MainFrameTest::exitWritesSettings() {
  QFETCH(QByteArray, pages);
  QFETCH(bool, written);
  QVERIFY(test::WriteFile(env_->profile.FilePath(), "[Settings]\nPreviewPages=" + pages + "\n"));
  std::unique_ptr<CRynApp> app = Start({"mon.kv2"});
  QCOMPARE(app->PreviewPages(), std::uint16_t(pages.toUShort()));
  QFile::remove(env_->profile.FilePath());
  app->MainFrame()->OnCommand(kCmdAppExit);
  QFile file(env_->profile.FilePath());
  QVERIFY(file.open(QIODevice::ReadOnly));
  const QByteArray text = file.readAll();
  QVERIFY2(text.contains("File1=" + day_.toUtf8()), text);
  QCOMPARE(text.contains("PreviewPages=" + pages), written);
}

void MainFrameTest::recentFilesSurviveRestart() {
  {
    std::unique_ptr<CRynApp> app = Start({"mon.kv2"});
    app->MainFrame()->OnCommand(kCmdAppExit);
  }
  std::unique_ptr<CRynApp> app = Start({"-e"});
  CMainFrame* frame = app->MainFrame();
  QMenu* file = frame->Menus(kMenuNoDay)[0];
  QAction* recent = nullptr;
  for (QAction* action : file->actions())
    if (action->data().toInt() == kCmdRecentFile1) recent = action;
  QVERIFY(recent);
  QCOMPARE(recent->text(), "&1 " + day_);
  recent->trigger();
  QCOMPARE(frame->Documents()->Documents().size(), std::size_t{1});
  // The menu of a day window shows the list too.
  QMenu* dayFile = frame->Menus(kMenuDay)[0];
  bool listed = false;
  for (QAction* action : dayFile->actions()) listed |= action->text() == "&1 " + day_;
  QVERIFY(listed);
}

void MainFrameTest::longRecentPathsShortened() {
  // About 270 characters in deep folders, a file name too long for the menu by itself, and
  // paths just within and just beyond the 60 characters an item shows.
  const QString work = env_->Path("work") + "/";
  QVERIFY2(work.size() < 40, qPrintable(work));
  QString deep = work;
  for (int i = 0; i < 8; ++i) deep += QString("diet-diary-archive-folder-%1/").arg(i);
  deep += "monday-the-fourteenth-of-march.kv2";
  const QString longName = work + QString(90, 'n') + ".kv2";
  const QString within = work + QString("within-").repeated(9).left(56 - work.size()) + ".kv2";
  const QString beyond =
      work + "sub/" + QString("beyond-").repeated(9).left(53 - work.size()) + ".kv2";
  const QStringList paths = {deep, longName, within, beyond};
  QByteArray ini = "[Recent File List]\n";
  for (int i = 0; i < paths.size(); ++i)
    ini += QString("File%1=%2\n").arg(i + 1).arg(paths[i]).toUtf8();
  QVERIFY(test::WriteFile(env_->profile.FilePath(), ini));

  std::unique_ptr<CRynApp> app = Start({"-e"});
  CMainFrame* frame = app->MainFrame();
  QMenu* file = frame->Menus(kMenuNoDay)[0];
  QList<QAction*> entries;
  for (QAction* action : file->actions())
    if (action->data().toInt() >= kCmdRecentFile1 && action->data().toInt() < kCmdRecentFile1 + 4)
      entries << action;
  QCOMPARE(entries.size(), paths.size());
  for (int i = 0; i < paths.size(); ++i) {
    const QString& path = paths[i];
    const QString item = entries[i]->text().mid(3);
    QCOMPARE(entries[i]->text().left(3), QString("&%1 ").arg(i + 1));
    QCOMPARE(entries[i]->statusTip(), path);  // the whole path is the item's prompt
    if (path.size() <= 60) {
      QCOMPARE(item, path);
      continue;
    }
    QVERIFY2(item.size() <= 60, qPrintable(item));
    const QString name = path.section('/', -1);
    if (path == longName) {
      // No room for folders: the name loses its middle and keeps its extension.
      QVERIFY2(item.startsWith(".../nnn") && item.endsWith("nnn.kv2"), qPrintable(item));
      continue;
    }
    // The folders' start and end around "...", then the whole file name.
    const qsizetype dots = item.indexOf("...");
    const QString head = item.left(dots);
    const QString tail = item.mid(dots + 3);
    QVERIFY2(dots > 0 && head.endsWith('/') && path.startsWith(head), qPrintable(item));
    QVERIFY2(tail.startsWith('/') && path.endsWith(tail) && tail.endsWith("/" + name),
             qPrintable(item));
  }
  // The menu, accelerators and all, fits on the screen.
  const QRect available = frame->screen()->availableGeometry();
  QVERIFY2(file->sizeHint().width() < available.width(),
           qPrintable(QString::number(file->sizeHint().width())));

  // The prompt shows in the status bar: whole where it fits, else without its middle, the
  // file name in view. The frame does not grow for it.
  frame->showNormal();
  frame->resize(available.width(), 400);
  QCoreApplication::processEvents();
  const QSize frameSize = frame->size();
  QLabel* pane = frame->MessagePane();
  entries[2]->showStatusText(frame->menuBar());
  QCOMPARE(pane->text(), within);
  entries[0]->showStatusText(frame->menuBar());
  QVERIFY2(pane->text().startsWith(work) && pane->text().endsWith("/" + deep.section('/', -1)) &&
               pane->text().contains(QChar(0x2026)),
           qPrintable(pane->text()));
  QCOMPARE(frame->size(), frameSize);
  QVERIFY(pane->fontMetrics().horizontalAdvance(pane->text()) <= pane->contentsRect().width());
}

void MainFrameTest::firstMessageBoxCentredOverTheFrame() {
  // kelvora nosuch.kv2: the box comes while the frame may still be growing to its maximised
  // size, before any window is active.
  env_->ShowRealDialogs();
  QRect place;
  QWidget* owner = nullptr;
  QString text;
  // The start handles events of its own before the box comes: look until it is there.
  QTimer look;
  look.setInterval(5);
  QObject::connect(&look, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    look.stop();
    place = box->frameGeometry();
    owner = box->parentWidget();
    text = box->text();
    box->accept();
  });
  look.start();
  std::unique_ptr<CRynApp> app = Start({"nosuch.kv2"});
  env_->AnswerDialogs();
  QVERIFY2(text.startsWith(env_->Work("nosuch.kv2") + "\nCannot find this file."),
           qPrintable(text));
  QCOMPARE(owner, app->MainFrame());
  const QPoint offset = place.center() - app->MainFrame()->screen()->availableGeometry().center();
  QVERIFY2(offset.manhattanLength() <= 4,
           qPrintable(QString("%1,%2").arg(offset.x()).arg(offset.y())));
}

QTEST_MAIN(MainFrameTest)
#include "MainFrameTest.moc"
