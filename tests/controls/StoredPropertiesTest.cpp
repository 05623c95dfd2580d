// The parser of stored initial properties: every width, long texts, and bytes that break off
// or go wrong anywhere.
#include <QtTest>
#include <cstdint>
#include <vector>

#include "framework/CustomControl.h"

using namespace kelvora;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Both ends of each number range count. Numbers in the gaps, such as 3, have no width, so nothing
// says how many bytes they take; 2 shares the range of 1 and reads as a word.
constexpr StoredWidthRange kWidths[] = {
    {0, 0, StoredWidth::Text}, {1, 2, StoredWidth::Word}, {5, 5, StoredWidth::Byte},
    {7, 7, StoredWidth::Long}, {9, 9, StoredWidth::Text}, {81, 81, StoredWidth::WordList},
};

// name "AB", 1 = 0x1234, 5 = 7, 7 = 0x01020304, 9 = "", 81 = {200, 150}, end.
const Bytes kGood = {0,    2,    'A', 'B', 1,  0x34, 0x12, 5,    7, 7,    0x04, 0x03,
                     0x02, 0x01, 9,   0,   81, 2,    0,    0xC8, 0, 0x96, 0,    255};
// Where each record of kGood ends.
const std::vector<std::size_t> kGoodRecordEnds = {4, 7, 9, 14, 16, 23};

std::vector<int> Numbers(const StoredProperties& p) {
  std::vector<int> out;
  for (const StoredProperty& r : p.records) out.push_back(r.number);
  return out;
}

}  // namespace

class StoredPropertiesTest : public QObject {
  Q_OBJECT

 private slots:
  void readsEveryWidth() {
    const StoredProperties p = ParseStoredProperties(kGood, kWidths);
    QVERIFY(p.complete);
    QCOMPARE(Numbers(p), (std::vector<int>{0, 1, 5, 7, 9, 81}));
    QCOMPARE(p.Text(0), std::optional<QString>("AB"));
    QCOMPARE(p.Integer(1), std::optional<std::uint32_t>(0x1234));
    QCOMPARE(p.Integer(5), std::optional<std::uint32_t>(7));
    QCOMPARE(p.Integer(7), std::optional<std::uint32_t>(0x01020304));
    QCOMPARE(p.Text(9), std::optional<QString>(""));
    // A word list begins with a 16-bit count, here 2, then the words low byte first: C8 00 is 200
    // and 96 00 is 150.
    QCOMPARE(p.Find(81)->words, (std::vector<std::uint16_t>{200, 150}));
    QVERIFY(!p.Find(2));
    QVERIFY(!p.Integer(2));
  }

  void bytesAfterTheEndMarkAreNotRead() {
    Bytes bytes = {1, 5, 0, 255, 2, 9};  // 2 would be a cut record
    const StoredProperties p = ParseStoredProperties(bytes, kWidths);
    QVERIFY(p.complete);
    QCOMPARE(Numbers(p), std::vector<int>{1});
  }

  void aLengthOf255IsFollowedByASixteenBitLength() {
    const QString text(300, u'x');
    // 2C 01 is 0x012C, or 300. The 255 before it stands where a length is expected; the last 255
    // of the stream stands where a number is expected and ends it.
    Bytes bytes = {0, 255, 0x2C, 0x01};
    bytes.insert(bytes.end(), 300, 'x');
    bytes.push_back(5);
    bytes.push_back(3);
    bytes.push_back(255);
    const StoredProperties p = ParseStoredProperties(bytes, kWidths);
    QVERIFY(p.complete);
    QCOMPARE(p.Text(0), std::optional<QString>(text));
    QCOMPARE(p.Integer(5), std::optional<std::uint32_t>(3));

    // The 16-bit length itself cut off, or longer than what is left.
    QVERIFY(ParseStoredProperties(Bytes{0, 255, 0x2C}, kWidths).records.empty());
    // 300 characters are announced and three bytes are left, so the final 255 would be text and
    // not an end mark.
    Bytes shortText = {0, 255, 0x2C, 0x01, 'x', 'x', 255};
    QVERIFY(ParseStoredProperties(shortText, kWidths).records.empty());
  }

  // Every cut of a good stream keeps exactly the records that ended before the cut.
  void aCutAnywhereKeepsTheWholeRecordsBeforeIt() {
    // The longest cut, 23 bytes, loses just the end mark: all six records are there, yet the
    // result is not complete.
    for (std::size_t size = 0; size < kGood.size(); ++size) {
      const Bytes cut(kGood.begin(), kGood.begin() + std::ptrdiff_t(size));
      const StoredProperties p = ParseStoredProperties(cut, kWidths);
      // Counts the records that end within the cut. At size 8 those ending at 4 and 7 count;
      // number 5 has lost its value byte.
      std::size_t whole = 0;
      while (whole < kGoodRecordEnds.size() && kGoodRecordEnds[whole] <= size) ++whole;
      QVERIFY2(!p.complete, qPrintable(QString::number(size)));
      QCOMPARE(p.records.size(), whole);
    }
  }

  void faultsKeepWhatCameBefore_data() {
    QTest::addColumn<Bytes>("bytes");
    QTest::addColumn<std::vector<int>>("kept");
    QTest::newRow("empty") << Bytes{} << std::vector<int>{};
    QTest::newRow("no end mark") << Bytes{1, 0, 0, 5, 1} << std::vector<int>{1, 5};
    // Number 3 is in no range, so parsing stops there and the good record of 5 behind it is lost
    // too.
    QTest::newRow("unknown number") << Bytes{1, 0, 0, 3, 1, 5, 1, 255} << std::vector<int>{1};
    // Numbers must rise strictly from record to record: a repeat stops the parse just as a step
    // back does in the next row.
    QTest::newRow("number repeated") << Bytes{1, 0, 0, 1, 0, 0, 255} << std::vector<int>{1};
    QTest::newRow("numbers descending") << Bytes{5, 1, 1, 0, 0, 255} << std::vector<int>{5};
    QTest::newRow("word cut") << Bytes{5, 1, 1, 0} << std::vector<int>{5};
    QTest::newRow("long cut") << Bytes{7, 1, 2, 3} << std::vector<int>{};
    QTest::newRow("text longer than the rest")
        << Bytes{5, 1, 0, 9, 'a', 255} << std::vector<int>{5};
    // The count claims 65535 words, 131070 bytes, with three bytes left.
    QTest::newRow("word list longer than the rest")
        << Bytes{5, 1, 81, 0xFF, 0xFF, 1, 0, 255} << std::vector<int>{5};
  }

  void faultsKeepWhatCameBefore() {
    QFETCH(Bytes, bytes);
    QFETCH(std::vector<int>, kept);
    const StoredProperties p = ParseStoredProperties(bytes, kWidths);
    QVERIFY(!p.complete);
    QCOMPARE(Numbers(p), kept);
  }
};

QTEST_GUILESS_MAIN(StoredPropertiesTest)
#include "StoredPropertiesTest.moc"
