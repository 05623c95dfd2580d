// Message boxes: caption, buttons, icon, answers, and the hook tests answer them through.
#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

#include "framework/MessageBox.h"
#include "framework/Texts.h"
#include "ids/StringIds.h"

using namespace kelvora;

class MessageBoxTest : public QObject {
  Q_OBJECT

  // Answers the next box by clicking the button with role, after recording what it shows.
  struct Seen {
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QColor background, textColour;
  };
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
    QCOMPARE(LoadText(ids::kStrAppTitle), QString("Kelvora Vantreel"));
    QCOMPARE(LoadText(-12345), QString());
    // The argument is put in once, never expanded again.
    QCOMPARE(FormatLoadText(ids::kStrSaveChanges, "/tmp/%1 ä.kv2"),
             QString::fromUtf8("Save Changes to /tmp/%1 ä.kv2?"));
  }

  void boxesShowTheTitleButtonsAndIcon_data() {
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("click");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("shownButtons");
    QTest::addColumn<int>("shownIcon");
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
    const MessageResult result =
        ShowMessage(nullptr, "A <b>path</b> & more", MessageButtons(buttons), MessageIcon(icon));
    QCOMPARE(int(result), expected);
    QCOMPARE(seen.title, QString("Kelvora Vantreel"));
    QCOMPARE(seen.text, QString("A <b>path</b> & more"));
    QCOMPARE(int(seen.buttons), shownButtons);
    QCOMPARE(int(seen.icon), shownIcon);
    QCOMPARE(seen.background, QColor(255, 255, 255));
    QCOMPARE(seen.textColour, QColor(0, 0, 255));
  }

  void theHookAnswersInsteadOfABox() {
    QString text;
    MessageButtons buttons = MessageButtons::Ok;
    MessageIcon icon = MessageIcon::None;
    SetMessageHook([&](const QString& t, MessageButtons b, MessageIcon i) {
      text = t;
      buttons = b;
      icon = i;
      return MessageResult::No;
    });
    QCOMPARE(ShowMessage(nullptr, "Save?", MessageButtons::YesNoCancel, MessageIcon::Exclamation),
             MessageResult::No);
    QCOMPARE(text, QString("Save?"));
    QCOMPARE(buttons, MessageButtons::YesNoCancel);
    QCOMPARE(icon, MessageIcon::Exclamation);
    SetMessageHook({});
    QVERIFY(QApplication::activeModalWidget() == nullptr);
  }
};

QTEST_MAIN(MessageBoxTest)
#include "MessageBoxTest.moc"
