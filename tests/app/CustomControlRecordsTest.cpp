// The stored initial properties of every spin button and graph read back, with each control's
// own widths, to the values the dialogs' resources give, and make the controls they describe.
#include <QtTest>
#include <memory>
#include <vector>

#include "controls/SpinButton.h"
#include "framework/CustomControl.h"
#include "reports/GraphControl.h"
#include "resources/CustomControlRecords.h"

using namespace kelvora;
using Bytes = std::vector<std::uint8_t>;

namespace {

// The records as "number=value" in order: texts in quotes, word lists as count:words.
QString Dump(const StoredProperties& p) {
  // Every record becomes one entry and the order is kept, so a missing, extra, repeated or moved
  // record changes the result and fails the comparison.
  QStringList out;
  for (const StoredProperty& r : p.records) {
    QString value;
    if (r.width == StoredWidth::Text) {
      // The quotes keep an empty text visible as "" and set the text "12" apart from the number
      // 12.
      value = u'"' + r.text + u'"';
    } else if (r.width == StoredWidth::WordList) {
      QStringList words;
      for (std::uint16_t w : r.words) words << QString::number(w);
      // The count is the one held in the record, not the size of words, so a disagreement between
      // them shows in the dump: 4:200 150 100 100.
      value = QString::number(r.integer) + u':' + words.join(u' ');
    } else {
      // All remaining widths print alike, so the dump tells a record's value but not how many
      // bytes held it.
      value = QString::number(r.integer);
    }
    out << QString::number(r.number) + u'=' + value;
  }
  return out.join(QStringLiteral(", "));
}

const char* const kGraphCommon = "1=0, 2=13";
const char* const kGraphZeros = "19=1, 20=0, 21=0, 22=0, 23=0, 24=0, 25=0";
const char* const kGraphEnd = "61=1, 79=1, 80=1, 81=4:200 150 100 100";

// Builds the dump expected of one graph. Only the name, the points (record 16) and the records
// between 25 and 61 differ between graphs, so middle must list its records in ascending order.
QString Graph(const char* name, int points, const char* middle) {
  // Each arg call fills the lowest markers still left: name and common part take %1 and %2, points
  // %3, the last three %4 to %6. The calls therefore cannot change places.
  return QString("0=\"%1\", %2, 16=%3, %4, %5, %6")
      .arg(name, kGraphCommon)
      .arg(points)
      .arg(kGraphZeros, middle, kGraphEnd);
}

}  // namespace

// Qt Test runs each test slot once for every row its _data slot adds. The QFETCH names and types
// must match the columns declared there.
class CustomControlRecordsTest : public QObject {
  Q_OBJECT

 private slots:
  void spinButtons_data() {
    QTest::addColumn<Bytes>("bytes");
    QTest::addColumn<QString>("records");
    const QString with20 = R"(0="%1", 1=0, 2=12, 20=100, 24=1)";
    const QString without20 = R"(0="%1", 1=0, 2=12, 24=1)";
    QTest::newRow("101 height") << DesirableWeightSpinHeightRecords()
                                << with20.arg("IDC_SPINHEIGHT");
    QTest::newRow("101 frame") << DesirableWeightSpinFrameRecords() << with20.arg("IDC_SPINFRAME");
    QTest::newRow("103 age") << CaloricNeedSpinAgeRecords() << without20.arg("IDC_SPINAGE");
    QTest::newRow("103 weight") << CaloricNeedSpinWeightRecords()
                                << without20.arg("IDC_SPINWEIGHT");
    QTest::newRow("103 activity") << CaloricNeedSpinActivityRecords()
                                  << without20.arg("IDC_SPINACTIVITY");
    QTest::newRow("111 weight") << WeightPlanSpinWeightRecords() << without20.arg("IDC_SPINWEIGHT");
    QTest::newRow("111 activity") << WeightPlanSpinActivityRecords()
                                  << without20.arg("IDC_SPINACTIVITY");
    QTest::newRow("111 days") << WeightPlanSpinDayRecords() << with20.arg("IDC_SPINDAY");
    QTest::newRow("113 weight") << BodyMassSpinWeightRecords() << without20.arg("IDC_SPINWEIGHT");
    QTest::newRow("113 height") << BodyMassSpinHeightRecords() << without20.arg("IDC_SPINHEIGHT");
    QTest::newRow("116 fat") << FatWarningSpinFatRecords() << with20.arg("IDC_SPINFAT");
  }

  void spinButtons() {
    QFETCH(Bytes, bytes);
    QFETCH(QString, records);
    const StoredProperties p = ParseStoredProperties(bytes, SpinButton::StoredWidths());
    // The flag is checked by itself because the dump shows only the records.
    QVERIFY(p.complete);
    QCOMPARE(Dump(p), records);
    SpinButton spin(nullptr, bytes);
    QCOMPARE(spin.Name(), *p.Text(kStoredName));
    // Rows with record 20 and rows without it both expect 100, so the button must arrive at this
    // delay even when the record is absent.
    QCOMPARE(spin.Delay(), 100);
    QCOMPARE(spin.ArrowWidth(), 12);
    QVERIFY(spin.focusPolicy() & Qt::TabFocus);
  }

  void graphs_data() {
    QTest::addColumn<Bytes>("bytes");
    QTest::addColumn<QString>("records");
    QTest::addColumn<int>("points");
    QTest::addColumn<bool>("share");
    QTest::addColumn<QString>("title");
    QTest::newRow("113 body mass")
        << BodyMassGraphRecords()
        << Graph("IDC_GRAPHBMI", 4, R"(29=0, 30="Comparison BMI Values", 34=3, 35=14, 41=1)") << 4
        << false << "Comparison BMI Values";
    // The two rows holding records 26 and 28 are those expected to be shares, and a graph without
    // record 30 is expected to have an empty title.
    QTest::newRow("118 meals") << MealGraphRecords() << Graph("IDC_GRAPH", 6, "26=2, 28=4, 29=0")
                               << 6 << true << "";
    QTest::newRow("120 day info") << DayGraphDayInfoRecords()
                                  << Graph("IDC_GRAPHDAYINFO", 3, "29=0, 35=1, 41=1, 51=14") << 3
                                  << false << "";
    QTest::newRow("120 fat percent")
        << DayGraphFatPercentRecords()
        << Graph("IDC_GRAPHFATPERCENT", 3, "26=2, 28=4, 29=0, 35=1, 40=1, 51=14") << 3 << true
        << "";
  }

  void graphs() {
    QFETCH(Bytes, bytes);
    QFETCH(QString, records);
    QFETCH(int, points);
    QFETCH(bool, share);
    QFETCH(QString, title);
    const StoredProperties p = ParseStoredProperties(bytes, GraphControl::StoredWidths());
    QVERIFY(p.complete);
    QCOMPARE(Dump(p), records);
    // Property 81 is the same ten bytes in every graph, just before the end mark.
    const Bytes own = {81, 0x04, 0x00, 0xC8, 0x00, 0x96, 0x00, 0x64, 0x00, 0x64, 0x00, 255};
    // Stepping back from the end by 12 bytes is valid only if there are that many; a failed
    // QVERIFY leaves the slot before that happens.
    QVERIFY(bytes.size() > own.size());
    // The dump has checked the decoded values; this checks their stored form, with the low byte
    // first: 0xC8, 0x00 is 200 and 0x96, 0x00 is 150.
    QCOMPARE(Bytes(bytes.end() - std::ptrdiff_t(own.size()), bytes.end()), own);

    GraphControl graph(nullptr, bytes);
    QCOMPARE(graph.Name(), *p.Text(kStoredName));
    QCOMPARE(graph.NumPoints(), points);
    QCOMPARE(graph.IsShare(), share);
    QCOMPARE(graph.Title(), title);
  }
};

QTEST_MAIN(CustomControlRecordsTest)
#include "CustomControlRecordsTest.moc"
