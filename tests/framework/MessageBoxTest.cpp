// Message boxes: caption, buttons, icon, answers, where they appear, and other dialogs of a
// run answering in their place.
#include <QAbstractButton>
#include <QMessageBox>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QtTest>

#include "framework/MessageBox.h"
#include "framework/ScriptedDialogs.h"
#include "framework/Texts.h"
#include "framework/WindowPlacement.h"
#include "ids/StringIds.h"

using namespace kelvora;

// Checks message boxes by driving ShowMessage from both sides. A real box holds the test inside
// the call, so each test that opens one first queues a zero timer; it fires in the box's own event
// loop, reads the active modal widget and clicks a button, which lets ShowMessage return. What the
// timer stored in the test's locals is compared afterwards. Slots ending in _data supply the rows
// for the slot of the same name. The last test passes scripted dialogs in place of the screen ones
// and expects the callback's answer back.
class MessageBoxTest : public QObject {
  Q_OBJECT

  ScreenDialogs screen_;

  // Answers the next box by clicking the button with role, after recording what it shows.
  struct Seen {
    // Strings start empty and colours invalid, so the title, text and colour checks fail if no box
    // was ever read.
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QColor background, textColour;
  };
  // Must be called before ShowMessage, which does not return until the box is answered. The timer
  // keeps only the pointer, so seen has to outlive the box, and answer has to be one of the box's
  // buttons, since button() gives null for others.
  static void AnswerNextBox(Seen* seen, QMessageBox::StandardButton answer) {
    QTimer::singleShot(0, [=] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QVERIFY(box != nullptr);
      seen->title = box->windowTitle();
      seen->text = box->text();
      seen->icon = box->icon();
      seen->buttons = box->standardButtons();
      seen->background = box->palette().color(QPalette::Window);
      seen->textColour = box->palette().color(QPalette::Active, QPalette::WindowText);
      box->button(answer)->click();
    });
  }

 private slots:
  void loadTextReadsTheStringTable() {
    // The same text is expected as the caption of each box further down.
    QCOMPARE(LoadText(ids::kStrAppTitle), QString("Kelvora Vantreel"));
    // An id with no string gives an empty text, not an error.
    QCOMPARE(LoadText(-12345), QString());
    // The argument is put in once, never expanded again.
    QCOMPARE(FormatLoadText(ids::kStrSaveChanges, "/tmp/%1 ä.kv2"),
             QString::fromUtf8("Save Changes to /tmp/%1 ä.kv2?"));
  }

  void boxesShowTheTitleButtonsAndIcon_data() {
    // The enums travel as int and are cast back in the test. As all six columns share one type,
    // Qt's type check cannot notice two swapped values; the order in each row has to follow the
    // columns.
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("click");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("shownButtons");
    QTest::addColumn<int>("shownIcon");
    // The flags are combined, so the comparison covers the whole set: a missing or an extra button
    // fails.
    const int ync = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    QTest::newRow("ok") << int(MessageButtons::Ok) << int(MessageIcon::None) << int(QMessageBox::Ok)
                        << int(MessageResult::Ok) << int(QMessageBox::Ok)
                        << int(QMessageBox::NoIcon);
    QTest::newRow("ok exclamation")
        << int(MessageButtons::Ok) << int(MessageIcon::Exclamation) << int(QMessageBox::Ok)
        << int(MessageResult::Ok) << int(QMessageBox::Ok) << int(QMessageBox::Warning);
    QTest::newRow("yes") << int(MessageButtons::YesNoCancel) << int(MessageIcon::Exclamation)
                         << int(QMessageBox::Yes) << int(MessageResult::Yes) << ync
                         << int(QMessageBox::Warning);
    QTest::newRow("no") << int(MessageButtons::YesNoCancel) << int(MessageIcon::None)
                        << int(QMessageBox::No) << int(MessageResult::No) << ync
                        << int(QMessageBox::NoIcon);
    QTest::newRow("cancel") << int(MessageButtons::YesNoCancel) << int(MessageIcon::None)
                            << int(QMessageBox::Cancel) << int(MessageResult::Cancel) << ync
                            << int(QMessageBox::NoIcon);
  }
  void boxesShowTheTitleButtonsAndIcon() {
    QFETCH(int, buttons);
    QFETCH(int, icon);
    QFETCH(int, click);
    QFETCH(int, expected);
    QFETCH(int, shownButtons);
    QFETCH(int, shownIcon);
    Seen seen;
    AnswerNextBox(&seen, QMessageBox::StandardButton(click));
    // With markup and an ampersand in it, the text must still reach the box unchanged.
    const MessageResult result = ShowMessage(screen_, nullptr, "A <b>path</b> & more",
                                             MessageButtons(buttons), MessageIcon(icon));
    QCOMPARE(int(result), expected);
    QCOMPARE(seen.title, QString("Kelvora Vantreel"));
    QCOMPARE(seen.text, QString("A <b>path</b> & more"));
    QCOMPARE(int(seen.buttons), shownButtons);
    QCOMPARE(int(seen.icon), shownIcon);
    QCOMPARE(seen.background, QColor(255, 255, 255));
    QCOMPARE(seen.textColour, QColor(0, 0, 255));
  }

  // Centred over the owner, kept on the screen. A maximised owner stands for its screen's
  // free area even while it still has its earlier size (the window manager has not grown it
  // yet); while no window is active the main window owns the box.
  void boxesAreCentredOverTheirOwner_data() {
    // Relative, so the rows hold wherever panels leave the free area: with its corner at 0,30 the
    // first row's owner goes to 100,110.
    QTest::addColumn<QRect>("ownerPlace");  // the owner's place relative to the free area
    QTest::addColumn<bool>("maximised");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("where");
    QTest::newRow("owner") << QRect(100, 80, 400, 300) << false << true << "owner's centre";
    QTest::newRow("maximised, not grown yet")
        << QRect(0, 0, 200, 150) << true << true << "screen's centre";
    // This owner's centre lies about 10 pixels left of the free area and level with its top. A box
    // centred there would stick out on both sides, so it has to be moved into the corner.
    QTest::newRow("owner off the corner")
        << QRect(-60, -40, 100, 80) << false << true << "screen's corner";
    QTest::newRow("no window active: the main window")
        << QRect(0, 0, 200, 150) << false << false << "screen's centre";
  }
  void boxesAreCentredOverTheirOwner() {
    QFETCH(QRect, ownerPlace);
    QFETCH(bool, maximised);
    QFETCH(bool, shown);
    QFETCH(QString, where);
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget owner;
    owner.setGeometry(ownerPlace.translated(available.topLeft()));
    if (shown) {
      owner.show();
      QVERIFY(QTest::qWaitForWindowExposed(&owner));
      // Not waited for: the owner keeps its size until the window system's answer arrives.
      if (maximised) owner.setWindowState(Qt::WindowMaximized);
    }
    // Set for all rows, but it decides the owner only in the last one, where ShowMessage gets
    // null.
    SetMainWindow(&owner);
    QRect ownerArea = owner.frameGeometry();
    QRect place;
    QWidget* boxOwner = nullptr;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QVERIFY(box != nullptr);
      place = box->frameGeometry();
      boxOwner = box->parentWidget();
      box->button(QMessageBox::Ok)->click();
    });
    ShowMessage(screen_, shown ? &owner : nullptr, "Where am I?");
    // Cleared before the checks, because a failing check leaves the function at once and would
    // leave the main window pointing at a destroyed local.
    SetMainWindow(nullptr);
    QCOMPARE(boxOwner, &owner);
    QVERIFY2(available.contains(place), qPrintable(QString("%1,%2 %3x%4")
                                                       .arg(place.x())
                                                       .arg(place.y())
                                                       .arg(place.width())
                                                       .arg(place.height())));
    // Any other value of where is measured from the screen's centre, so a misspelt row would be
    // too.
    const QPoint offset = where == "screen's corner"  ? place.topLeft() - available.topLeft()
                          : where == "owner's centre" ? place.center() - ownerArea.center()
                                                      : place.center() - available.center();
    // Sum of both distances, leaving room for rounding: 2,-2 passes, 3,2 does not.
    QVERIFY2(offset.manhattanLength() <= 4,
             qPrintable(QString("%1,%2").arg(offset.x()).arg(offset.y())));
  }

  // Wide enough for the caption beside the icon and buttons a window manager's title bar
  // holds, and within the screen whatever the text: long texts keep their start and lose
  // parts of their middle.
  void boxesFitTheirCaptionAndTheScreen_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("whole");
    // 20 characters 2000 times, about 40 KB, with slashes and hyphens along the way; the row of x
    // has no such places, and the 400 lines strain the height instead.
    const QString deep = "/tmp/" + QString("folder-of-many-days/").repeated(2000) + "day.kv2";
    QStringList lines;
    for (int i = 0; i < 400; ++i) lines << QString("Line %1 of many").arg(i);
    QTest::newRow("No entry found!") << "No entry found!" << true;
    QTest::newRow("a 40 KB path") << deep + "\nCannot find this file." << false;
    QTest::newRow("40 KB without a break") << QString(40000, 'x') << false;
    QTest::newRow("400 lines") << lines.join('\n') << false;
  }
  void boxesFitTheirCaptionAndTheScreen() {
    QFETCH(QString, text);
    QFETCH(bool, whole);
    QRect place;
    QString shown;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QVERIFY(box != nullptr);
      place = box->frameGeometry();
      shown = box->text();
      box->button(QMessageBox::Ok)->click();
    });
    ShowMessage(screen_, nullptr, text, MessageButtons::Ok, MessageIcon::Exclamation);
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY2(available.contains(place),
             qPrintable(QString("%1x%2").arg(place.width()).arg(place.height())));
    QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
    titleFont.setBold(true);
    const QFontMetrics title(titleFont);
    // Room for icon and buttons: with a title bar of 24 pixels and a font height of 18 it is 4 *
    // 24 = 96, added to the caption's width.
    const int buttons =
        4 * qMax(QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight), title.height());
    QVERIFY2(place.width() >= title.horizontalAdvance("Kelvora Vantreel") + buttons,
             qPrintable(QString::number(place.width())));
    if (whole) {
      QCOMPARE(shown, text);
    } else {
      // None of the long texts contains three dots itself, so finding them shows that something
      // was cut out.
      QVERIFY(shown.size() < text.size() && shown.contains("..."));
      // For the 400 lines these 20 characters run past the first line break, so the break has to
      // survive as well.
      QVERIFY(shown.startsWith(text.left(20)));
    }
  }

  void otherDialogsAnswerInsteadOfABox() {
    QString text;
    // The starting values differ from those passed below, so the checks also prove that the
    // callback ran.
    MessageButtons buttons = MessageButtons::Ok;
    MessageIcon icon = MessageIcon::None;
    ScriptedDialogs answering;
    answering.message = [&](const QString& t, MessageButtons b, MessageIcon i) {
      text = t;
      buttons = b;
      icon = i;
      return MessageResult::No;
    };
    // No timer is queued here: a real box would find nobody to click it.
    QCOMPARE(ShowMessage(answering, nullptr, "Save?", MessageButtons::YesNoCancel,
                         MessageIcon::Exclamation),
             MessageResult::No);
    QCOMPARE(text, QString("Save?"));
    QCOMPARE(buttons, MessageButtons::YesNoCancel);
    QCOMPARE(icon, MessageIcon::Exclamation);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
  }
};

// Creates the QApplication the widgets need, then runs the private slots in order of declaration.
QTEST_MAIN(MessageBoxTest)
#include "MessageBoxTest.moc"
