// The graph control driven as the dialogs drive it: running positions, DataReset, drawing on
// the first paint and at DrawMode 3, pies and bars by the stored style, a share graph with
// nothing to share, and CLICK.
#include <QAbstractBarSeries>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLegend>
#include <QLegendMarker>
#include <QPieSeries>
#include <QPieSlice>
#include <QValueAxis>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "framework/DialogTemplate.h"
#include "reports/GraphControl.h"

using namespace kelvora;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Stored records written as the dialogs' resources write them.
struct Records {
  Bytes bytes;
  Records& Text(std::uint8_t n, const char* s) {
    bytes.push_back(n);
    bytes.push_back(std::uint8_t(std::strlen(s)));
    bytes.insert(bytes.end(), s, s + std::strlen(s));
    return *this;
  }
  Records& Word(std::uint8_t n, std::uint16_t v) {
    bytes.insert(bytes.end(), {n, std::uint8_t(v & 0xFF), std::uint8_t(v >> 8)});
    return *this;
  }
  Records& Byte(std::uint8_t n, std::uint8_t v) {
    bytes.insert(bytes.end(), {n, v});
    return *this;
  }
  Bytes End() {
    bytes.insert(bytes.end(), {81, 4, 0, 0xC8, 0, 0x96, 0, 0x64, 0, 0x64, 0, 255});
    return bytes;
  }
};

Bytes ShareRecords(std::uint16_t points) {
  return Records{}.Text(0, "IDC_GRAPH").Word(16, points).Byte(26, 2).Byte(28, 4).End();
}
Bytes BarRecords(std::uint16_t points, const char* title = "") {
  Records r;
  r.Text(0, "IDC_GRAPHBMI").Word(16, points);
  if (*title) r.Text(30, title);
  return r.Byte(41, 1).End();
}

const QStringList kMeals = {"BREAKFAST",         "SNACK - Morning", "LUNCH",
                            "SNACK - Afternoon", "DINNER",          "SNACK - Evening"};

void Set(GraphControl& g, const char* name, const PropertyValue& value) {
  QVERIFY2(g.SetProperty(name, value), name);
}

QPieSeries* Pie(const GraphControl& g) {
  if (g.Chart() == nullptr || g.Chart()->series().size() != 1) return nullptr;
  return qobject_cast<QPieSeries*>(g.Chart()->series().first());
}
QAbstractBarSeries* Bars(const GraphControl& g) {
  if (g.Chart() == nullptr || g.Chart()->series().size() != 1) return nullptr;
  return qobject_cast<QAbstractBarSeries*>(g.Chart()->series().first());
}
// Bars and their names from the top down (the chart counts from the bottom up); each bar is
// the one set valued in its row.
std::vector<double> BarValues(const GraphControl& g) {
  const QList<QBarSet*> sets = Bars(g)->barSets();
  std::vector<double> out;
  for (qsizetype row = sets.size(); row-- > 0;) {
    double sum = 0;
    for (const QBarSet* set : sets) sum += set->at(row);
    out.push_back(sum);
  }
  return out;
}
// The colour of each bar from the top down: that of the set valued in its row.
QList<QColor> BarColours(const GraphControl& g) {
  const QList<QBarSet*> sets = Bars(g)->barSets();
  QList<QColor> out;
  for (qsizetype row = sets.size(); row-- > 0;)
    for (const QBarSet* set : sets)
      if (set->at(row) != 0) out << set->brush().color();
  return out;
}
QList<QColor> SliceColours(const QPieSeries* pie) {
  QList<QColor> out;
  for (const QPieSlice* s : pie->slices()) out << s->brush().color();
  return out;
}
QStringList Categories(const GraphControl& g) {
  const auto axes = g.Chart()->axes(Qt::Vertical);
  QStringList names = qobject_cast<QBarCategoryAxis*>(axes.first())->categories();
  std::reverse(names.begin(), names.end());
  return names;
}
QStringList SliceLabels(const QPieSeries* pie) {
  QStringList out;
  for (const QPieSlice* s : pie->slices()) out << s->label();
  return out;
}
QStringList LegendLabels(const GraphControl& g) {
  QStringList out;
  for (const QLegendMarker* m : g.Chart()->legend()->markers()) out << m->label();
  return out;
}

// A graph in a shown window, at a size the dialogs give it.
struct Shown {
  QWidget window;
  GraphControl* graph;
  Shown(const Bytes& stored, QSize size) {
    graph = new GraphControl(&window, stored, true);
    graph->setGeometry(QRect(QPoint(5, 5), size));
    window.resize(size + QSize(10, 10));
  }
  bool Show() {
    window.show();
    return QTest::qWaitForWindowExposed(&window);
  }
};

}  // namespace

class GraphControlTest : public QObject {
  Q_OBJECT

 private slots:
  void mealGraphIsFilledBeforeShowingAndDrawsWhenFirstPainted() {
    Shown s(ShareRecords(6), {420, 200});
    GraphControl& g = *s.graph;
    QVERIFY(g.IsShare());
    Set(g, "GraphTitle", QString("Calories Percentage from Each Meal"));
    Set(g, "DataReset", 1);
    for (const QString& meal : kMeals) Set(g, "LegendText", meal);
    for (int v : {400, 100, 700, 100, 900, 200}) Set(g, "GraphData", v);
    QVERIFY(g.Chart() == nullptr);  // nothing drawn, nor made, before the first paint

    QVERIFY(s.Show());
    QCOMPARE(g.Drawings(), 1);
    QPieSeries* pie = Pie(g);
    QVERIFY(pie != nullptr);
    QCOMPARE(g.Chart()->title(), QString("Calories Percentage from Each Meal"));
    QCOMPARE(SliceLabels(pie), (QStringList{"17%", "4%", "29%", "4%", "38%", "8%"}));
    QVERIFY(g.Chart()->legend()->isVisible());
    QCOMPARE(LegendLabels(g), kMeals);

    // Another nutrient: reset, title, values, DrawMode; the legends are not sent again.
    Set(g, "DataReset", 1);
    Set(g, "GraphTitle", QString("Fat Percentage from Each Meal"));
    for (int v : {10, 0, 20, 0, 20, 0}) Set(g, "GraphData", v);
    QCOMPARE(g.Drawings(), 1);
    Set(g, "DrawMode", 3);
    QCOMPARE(g.Drawings(), 2);
    pie = Pie(g);
    QCOMPARE(SliceLabels(pie), (QStringList{"20%", "0%", "40%", "0%", "40%", "0%"}));
    QVERIFY(!pie->slices()[1]->isLabelVisible());  // no label on an empty slice
    QCOMPARE(LegendLabels(g), kMeals);
    QCOMPARE(g.Chart()->title(), QString("Fat Percentage from Each Meal"));
  }

  void bodyMassGraphTakesValuesBeforeItsPointCountAndKeepsItsLabels() {
    Shown s(BarRecords(4, "Comparison BMI Values"), {294, 184});
    GraphControl& g = *s.graph;
    QVERIFY(!g.IsShare());
    QCOMPARE(g.Name(), QString("IDC_GRAPHBMI"));
    // Opening: the BMI is sent first, then the set-up.
    Set(g, "DataReset", 1);
    for (double v : {24.3, 27.8, 31.1, 25.83}) Set(g, "GraphData", v);
    Set(g, "NumPoints", 4);
    const QStringList names = {"Average", "Overweight", "Obese", "You"};
    for (const QString& n : names) Set(g, "LabelText", n);
    for (const QString& n : names) Set(g, "LegendText", n);
    Set(g, "DrawMode", 3);
    QVERIFY(Bars(g) != nullptr);
    QCOMPARE(BarValues(g), (std::vector<double>{24.3, 27.8, 31.1, 25.83}));
    QCOMPARE(Categories(g), names);
    QCOMPARE(g.Chart()->title(), QString("Comparison BMI Values"));

    // Female chosen: reset and four new values; labels and title stay.
    Set(g, "DataReset", 1);
    for (double v : {23.1, 27.3, 32.3, 25.83}) Set(g, "GraphData", v);
    Set(g, "DrawMode", 3);
    QCOMPARE(BarValues(g), (std::vector<double>{23.1, 27.3, 32.3, 25.83}));
    QCOMPARE(Categories(g), names);
    QCOMPARE(g.Chart()->title(), QString("Comparison BMI Values"));
    QVERIFY(s.Show());
    QCOMPARE(g.Drawings(), 2);  // drawn already: showing does not draw again
  }

  void dayGraphsLeftBarsAndRightShares() {
    Shown left(BarRecords(3), {210, 210});
    GraphControl& l = *left.graph;
    Set(l, "GraphTitle", QString("Nutrients from current day"));
    Set(l, "NumPoints", 3);
    for (const char* n : {"Protein", "Carbohydrate", "Fat"}) Set(l, "LabelText", QString(n));
    for (int v : {75, 250, 70}) Set(l, "GraphData", v);
    Set(l, "DrawMode", 3);
    QCOMPARE(BarValues(l), (std::vector<double>{75, 250, 70}));
    QCOMPARE(Categories(l), (QStringList{"Protein", "Carbohydrate", "Fat"}));

    Shown right(ShareRecords(3), {210, 210});
    GraphControl& r = *right.graph;
    Set(r, "GraphTitle", QString("2000 calories"));
    for (int v : {15, 53, 32}) Set(r, "GraphData", v);
    QVERIFY(r.Chart() == nullptr);
    QVERIFY(right.Show());
    QCOMPARE(SliceLabels(Pie(r)), (QStringList{"15%", "53%", "32%"}));
    QVERIFY(!r.Chart()->legend()->isVisible());  // no legends sent
    // Each nutrient has one colour, its own, in both: the bars name the slices.
    const QList<QColor> colours = BarColours(l);
    QCOMPARE(colours.size(), 3);
    QCOMPARE(SliceColours(Pie(r)), colours);
    QVERIFY(colours[0] != colours[1] && colours[1] != colours[2] && colours[0] != colours[2]);
  }

  void shownSharesAddUpTo100_data() {
    QTest::addColumn<std::vector<double>>("values");
    QTest::addColumn<QStringList>("labels");
    // Rounded one by one these would give 99 %, 102 % and 101 %.
    QTest::newRow("thirds") << std::vector<double>{1, 1, 1} << QStringList{"34%", "33%", "33%"};
    QTest::newRow("halves") << std::vector<double>{165, 155, 150, 150, 165, 215}
                            << QStringList{"17%", "16%", "15%", "15%", "16%", "21%"};
    QTest::newRow("six meals") << std::vector<double>{1690, 1560, 1520, 1510, 1670, 2050}
                               << QStringList{"17%", "16%", "15%", "15%", "17%", "20%"};
    QTest::newRow("with empty points") << std::vector<double>{2, 0, 1, 0, 0, 0}
                                       << QStringList{"67%", "0%", "33%", "0%", "0%", "0%"};
  }

  void shownSharesAddUpTo100() {
    QFETCH(std::vector<double>, values);
    QFETCH(QStringList, labels);
    Shown s(ShareRecords(int(values.size())), {420, 200});
    GraphControl& g = *s.graph;
    for (double v : values) Set(g, "GraphData", v);
    QVERIFY(s.Show());
    const QPieSeries* pie = Pie(g);
    QVERIFY(pie != nullptr);
    QCOMPARE(SliceLabels(pie), labels);
    // The slices keep their exact sizes.
    for (std::size_t i = 0; i < values.size(); ++i)
      QCOMPARE(pie->slices()[qsizetype(i)]->value(), values[i]);
  }

  void labelsLegendsAndValuesKeepTheirOwnPositions() {
    GraphControl g(nullptr, BarRecords(3));
    Set(g, "LabelText", QString("a"));
    Set(g, "LabelText", QString("b"));
    Set(g, "GraphData", 1);
    Set(g, "LegendText", QString("x"));
    Set(g, "GraphData", 2.5);
    Set(g, "GraphData", 3);
    Set(g, "LabelText", QString("c"));
    QCOMPARE(g.Labels(), (std::vector<QString>{"a", "b", "c"}));
    QCOMPARE(g.Legends(), (std::vector<QString>{"x", "", ""}));
    QCOMPARE(g.Values(), (std::vector<double>{1, 2.5, 3}));
    // After the last point the next one is the first again.
    Set(g, "GraphData", 4);
    Set(g, "LabelText", QString("d"));
    QCOMPARE(g.Values(), (std::vector<double>{4, 2.5, 3}));
    QCOMPARE(g.Labels(), (std::vector<QString>{"d", "b", "c"}));

    // DataReset forgets the values only, and starts them again at the first point.
    Set(g, "GraphTitle", QString("t"));
    Set(g, "DataReset", 1);
    QCOMPARE(g.Values(), (std::vector<double>{0, 0, 0}));
    Set(g, "GraphData", 9);
    Set(g, "LabelText", QString("e"));
    QCOMPARE(g.Values(), (std::vector<double>{9, 0, 0}));
    QCOMPARE(g.Labels(), (std::vector<QString>{"d", "e", "c"}));
    QCOMPARE(g.Legends(), (std::vector<QString>{"x", "", ""}));
    QCOMPARE(g.Title(), QString("t"));

    // A smaller count keeps the first points; a larger one adds empty ones.
    Set(g, "NumPoints", 2);
    QCOMPARE(g.Values(), (std::vector<double>{9, 0}));
    Set(g, "NumPoints", 4);
    QCOMPARE(g.Labels(), (std::vector<QString>{"d", "e", "", ""}));
    QCOMPARE(g.NumPoints(), 4);
  }

  void wrongNamesAndValuesChangeNothing() {
    GraphControl g(nullptr, BarRecords(3));
    QVERIFY(!g.SetProperty("GraphColour", 1));
    QVERIFY(!g.SetProperty("GraphData", QString("12")));
    QVERIFY(!g.SetProperty("LabelText", 5));
    QVERIFY(!g.SetProperty("NumPoints", 0));
    QVERIFY(!g.SetProperty("NumPoints", GraphControl::kMaxPoints + 1));
    QVERIFY(!g.SetProperty("DataReset", 0));
    QVERIFY(!g.SetProperty("DrawMode", 1));
    QCOMPARE(g.NumPoints(), 3);
    QVERIFY(g.Chart() == nullptr);
    QVERIFY(g.SetProperty("graphdata", 2));  // names compare without case
    QCOMPARE(g.Values()[0], 2.0);
  }

  void aShareGraphWithNothingToShareDrawsAnEmptyCircle_data() {
    QTest::addColumn<std::vector<double>>("values");
    QTest::newRow("all zero") << std::vector<double>{0, 0, 0, 0, 0, 0};
    QTest::newRow("negative sum") << std::vector<double>{-5, 2, 0, 0, 0, 0};
    QTest::newRow("not finite") << std::vector<double>{
        std::numeric_limits<double>::quiet_NaN(), 0, 0, 0, 0, 0};
  }

  void aShareGraphWithNothingToShareDrawsAnEmptyCircle() {
    QFETCH(std::vector<double>, values);
    Shown s(ShareRecords(6), {420, 200});
    GraphControl& g = *s.graph;
    for (const QString& meal : kMeals) Set(g, "LegendText", meal);
    for (double v : values) Set(g, "GraphData", v);
    QVERIFY(s.Show());
    QVERIFY(g.ShowsNoData());
    QVERIFY(g.Chart()->series().isEmpty());
    QVERIFY(!g.Chart()->legend()->isVisible());
    // Values again: slices again, a negative one counting as nothing.
    Set(g, "DataReset", 1);
    Set(g, "GraphData", -1);
    Set(g, "GraphData", 3);
    Set(g, "DrawMode", 3);
    QVERIFY(!g.ShowsNoData());
    QCOMPARE(SliceLabels(Pie(g)).mid(0, 2), (QStringList{"0%", "100%"}));
  }

  // What a screen reader is told: the points as drawn, each named and valued as shown.
  void pointsAreDescribedInWordsAsDrawn() {
    GraphControl bars(nullptr, BarRecords(4, "Comparison BMI Values"));
    for (const char* n : {"Average", "Overweight", "Obese"}) Set(bars, "LabelText", QString(n));
    for (const char* n : {"-", "-", "-", "You"}) Set(bars, "LegendText", QString(n));
    for (double v : {24.3f, 27.8f, 31.1f, 25.8349f}) Set(bars, "GraphData", v);
    QVERIFY(bars.DrawnPoints().empty());  // nothing drawn, nothing shown
    Set(bars, "DrawMode", 3);
    QCOMPARE(bars.DrawnTitle(), QString("Comparison BMI Values"));
    // A bar is named by its label, else its legend, with four significant digits.
    QCOMPARE(QStringList(bars.DrawnPoints().begin(), bars.DrawnPoints().end()),
             (QStringList{"Average 24.3", "Overweight 27.8", "Obese 31.1", "You 25.83"}));
    // Data sent but not yet drawn is not what the graph shows.
    Set(bars, "DataReset", 1);
    Set(bars, "GraphData", 123456.0);
    QCOMPARE(bars.DrawnPoints()[0], QString("Average 24.3"));
    Set(bars, "DrawMode", 3);
    QCOMPARE(bars.DrawnPoints()[0], QString("Average 123456"));
    QCOMPARE(bars.DrawnPoints()[1], QString("Overweight 0"));

    // A slice is named by its legend, else its label, with its share; nothing to share: 0 %.
    GraphControl shares(nullptr, ShareRecords(3));
    for (const char* n : {"Protein", "Carbohydrate", "Fat"}) Set(shares, "LabelText", QString(n));
    Set(shares, "LegendText", QString("Proteins"));
    Set(shares, "DrawMode", 3);
    QCOMPARE(QStringList(shares.DrawnPoints().begin(), shares.DrawnPoints().end()),
             (QStringList{"Proteins 0%", "Carbohydrate 0%", "Fat 0%"}));
    for (int v : {20, 50, 30}) Set(shares, "GraphData", v);
    Set(shares, "DrawMode", 3);
    QCOMPARE(QStringList(shares.DrawnPoints().begin(), shares.DrawnPoints().end()),
             (QStringList{"Proteins 20%", "Carbohydrate 50%", "Fat 30%"}));
    // Without a name, only the value.
    GraphControl plain(nullptr, ShareRecords(2));
    Set(plain, "GraphData", 1);
    Set(plain, "GraphData", 3);
    Set(plain, "DrawMode", 3);
    QCOMPARE(QStringList(plain.DrawnPoints().begin(), plain.DrawnPoints().end()),
             (QStringList{"25%", "75%"}));
    // Spoken names stand in for what is missing, from the next drawing on; a label or
    // legend still wins, and a point past the names keeps only its value.
    Set(plain, "LabelText", QString("First"));
    plain.SetSpokenNames({"One"});
    QCOMPARE(plain.DrawnPoints()[1], QString("75%"));
    Set(plain, "DrawMode", 3);
    QCOMPARE(QStringList(plain.DrawnPoints().begin(), plain.DrawnPoints().end()),
             (QStringList{"First 25%", "75%"}));
    // The same through the control's properties, the names one a line.
    Set(plain, "SpokenNames", QString("One\nTwo\nThree"));
    Set(plain, "DrawMode", 3);
    QCOMPARE(QStringList(plain.DrawnPoints().begin(), plain.DrawnPoints().end()),
             (QStringList{"First 25%", "Two 75%"}));
  }

  void barsOfZerosAndNegativesHaveAnAxisToStandOn() {
    GraphControl g(nullptr, BarRecords(3));
    Set(g, "DrawMode", 3);
    QCOMPARE(BarValues(g), (std::vector<double>{0, 0, 0}));
    Set(g, "GraphData", -10);
    Set(g, "DrawMode", 3);
    const auto* axis = qobject_cast<QValueAxis*>(g.Chart()->axes(Qt::Horizontal).first());
    QVERIFY(axis->min() <= -10);
    QVERIFY(axis->max() >= 0);
    // Unnamed points still get one bar each.
    QCOMPARE(Categories(g).size(), 3);
  }

  // A day's title carries a file name, which may be long or look like markup.
  void titlesAreShownAsTheyAreAndBrokenIntoLinesThatFit_data() {
    QTest::addColumn<QString>("title");
    QTest::newRow("short") << "Nutrients from current day";
    QTest::newRow("markup") << "From <i>a</i> &amp; b";
    QTest::newRow("long") << "Nutrients from the-weekend-before-the-long-holiday.kv2";
  }

  void titlesAreShownAsTheyAreAndBrokenIntoLinesThatFit() {
    QFETCH(QString, title);
    Shown s(BarRecords(3), {210, 210});
    Set(*s.graph, "GraphTitle", title);
    QVERIFY(s.Show());
    // The title is the topmost text.
    const QGraphicsTextItem* shown = nullptr;
    for (QGraphicsItem* item : s.graph->Chart()->scene()->items()) {
      auto* t = dynamic_cast<QGraphicsTextItem*>(item);
      if (t == nullptr || !t->isVisible() || t->toPlainText().isEmpty()) continue;
      if (shown == nullptr || t->sceneBoundingRect().top() < shown->sceneBoundingRect().top())
        shown = t;
    }
    QVERIFY(shown != nullptr);
    QString text = shown->toPlainText();
    QVERIFY2(shown->boundingRect().width() <= s.graph->width(), qPrintable(text));
    text.remove(QChar::LineSeparator).remove(u'\n').remove(u' ');
    QCOMPARE(text, QString(title).remove(u' '));
  }

  void aClickRaisesClick() {
    Shown s(BarRecords(3), {210, 210});
    int clicks = 0;
    s.graph->BindEvent(kEventClick, &s.window, [&] { ++clicks; });
    QVERIFY(s.Show());
    QVERIFY(s.graph->Chart() != nullptr);
    // Through the window, so the chart over the graph is passed through.
    const QPoint centre = s.graph->geometry().center();
    QTest::mouseClick(s.window.windowHandle(), Qt::LeftButton, {}, centre);
    QCOMPARE(clicks, 1);
    QTest::mouseClick(s.window.windowHandle(), Qt::RightButton, {}, centre);
    QCOMPARE(clicks, 1);
    QTest::mouseClick(s.graph, Qt::LeftButton, {}, QPoint(1, 1));
    QCOMPARE(clicks, 2);
  }

  void theFactoryReadsTheTemplateRow() {
    ControlTemplate row{ControlKind::Custom, 179, 20, 11, 222, 111, "", kStyleBorder, "GRAPH",
                        ShareRecords(6)};
    std::unique_ptr<QWidget> made(GraphControl::Make(row, nullptr));
    auto* g = qobject_cast<GraphControl*>(made.get());
    QVERIFY(g != nullptr);
    QCOMPARE(g->Name(), QString("IDC_GRAPH"));
    QCOMPARE(g->NumPoints(), 6);
    QVERIFY(g->IsShare());
    // Without stored properties: the defaults.
    GraphControl plain;
    QCOMPARE(plain.NumPoints(), GraphControl::kDefaultPoints);
    QVERIFY(!plain.IsShare());
  }
};

QTEST_MAIN(GraphControlTest)
#include "GraphControlTest.moc"
