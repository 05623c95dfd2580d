// The marked letters of button, label and menu texts.
#include <QtTest>

#include "framework/Texts.h"

namespace kelvora {

// Runs each row through both functions, Mnemonic for the marked letter and WithoutMnemonic for the
// text as shown, since the two must agree on which ampersands are marks.
class TextsTest : public QObject {
  Q_OBJECT
 private slots:
  void mnemonics_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plain") << "Total"
                           << ""
                           << "Total";
    QTest::newRow("first") << "&File"
                           << "F"
                           << "File";
    QTest::newRow("inside") << "Amt. &OK"
                            << "O"
                            << "Amt. OK";
    QTest::newRow("doubled is no mark") << "Salt && pepper"
                                        << ""
                                        << "Salt & pepper";
    // The pairs have to be consumed from the left: in "A&&B &Cut" the second ampersand belongs to
    // the first, so B is not marked and C is.
    QTest::newRow("after a doubled one") << "A&&B &Cut"
                                         << "C"
                                         << "A&B Cut";
    // With no letter after it, the ampersand marks nothing and stays in the text.
    QTest::newRow("trailing") << "Fat &"
                              << ""
                              << "Fat &";
    // Only the first mark gives the letter, but both ampersands leave the text.
    QTest::newRow("the first of two") << "&One &Two"
                                      << "O"
                                      << "One Two";
  }
  void mnemonics() {
    QFETCH(QString, text);
    QFETCH(QString, letter);
    QFETCH(QString, shown);
    const QChar found = Mnemonic(text);
    // A null QChar means no mark; it is turned into an empty string to match the empty letter
    // column.
    QCOMPARE(found.isNull() ? QString() : QString(found), letter);
    QCOMPARE(WithoutMnemonic(text), shown);
  }
};

}  // namespace kelvora

QTEST_MAIN(kelvora::TextsTest)
#include "TextsTest.moc"
