// The trend graph through TrendGraph, as the review of days and the weight log use it: the values
// it is given are what it draws (bars, lines broken at a day without a value, lone values as
// points, the dates below, whole numbers beside) and what it says of the day under the cursor
// (below the plot, as its description, and to screen readers as the keys move it), for a few
// days and for ten years, whose bars are drawn as their outline.
#include <QAccessible>
#include <QAreaSeries>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QImage>
#include <QLabel>
#include <QLineSeries>
#include <QLocale>
#include <QScatterSeries>
#include <QValueAxis>
#include <QtTest>
#include <memory>
#include <optional>
#include <vector>

#include "reports/TrendChart.h"
#include "framework/Accessibility.h"

using namespace kelvora;
using namespace std::chrono;
using Kind = TrendSeries::Kind;
using Values = std::vector<std::optional<double>>;

namespace {

const Date kNewYear = Date(year(2027) / January / 1);
const Date kTenYearsFrom = Date(year(2017) / January / 1);
constexpr int kTenYears = 3650;
// Ten years of 2000 calories a day but for 60 days without a file from this day on.
constexpr int kGapFrom = 1000;
constexpr int kGapDays = 60;

// Five days: calories as bars (the third day has none), their average as a line that breaks
// there and leaves the fourth day's value alone (a point), and a share against the right axis.
TrendData FiveDays() {
  TrendData data;
  data.title = QStringLiteral("Five days");
  data.first = kNewYear;
  data.days = 5;
  data.leftAxis = QStringLiteral("Calories");
  data.rightAxis = QStringLiteral("% from fat");
  data.rightAxisLeast = 100;
  data.series = {
      {QStringLiteral("Calories"), Kind::Bars, false, 0, {}, {1000, 2000, {}, 500, 1500}},
      {QStringLiteral("Average"), Kind::Line, false, 0, {}, {1000, 1500, {}, 500, {}}},
      {QStringLiteral("From fat"), Kind::Line, true, 0, QStringLiteral("%"), {80, 85, 90, 85, 80}},
  };
  return data;
}

TrendData TenYears() {
  TrendData data;
  data.title = QStringLiteral("Ten years");
  data.first = kTenYearsFrom;
  data.days = kTenYears;
  data.leftAxis = QStringLiteral("Calories");
  TrendSeries calories{QStringLiteral("Calories"), Kind::Bars, false, 0, {}, {}};
  for (int d = 0; d < kTenYears; ++d)
    calories.values.push_back(d >= kGapFrom && d < kGapFrom + kGapDays ? std::nullopt
                                                                       : std::optional(2000.0));
  data.series = {std::move(calories)};
  return data;
}

// The upper lines of the chart's filled series of name.
std::vector<QList<QPointF>> FilledOutlines(QChart* chart, const QString& name) {
  std::vector<QList<QPointF>> points;
  for (QAbstractSeries* series : chart->series())
    if (auto* s = qobject_cast<QAreaSeries*>(series); s != nullptr && series->name() == name)
      points.push_back(s->upperSeries()->points());
  return points;
}

// The points of the bars' outline for the days of values that have one.
QList<QPointF> Outline(const Values& values) {
  QList<QPointF> outline;
  for (std::size_t d = 0; d < values.size(); ++d) {
    if (!values[d]) continue;
    const double x = static_cast<double>(d);
    outline << QPointF(x - 0.4, 0) << QPointF(x - 0.4, *values[d]) << QPointF(x + 0.4, *values[d])
            << QPointF(x + 0.4, 0);
  }
  return outline;
}

bool IsLine(QAbstractSeries* s) {
  return qobject_cast<QLineSeries*>(s) != nullptr && qobject_cast<QScatterSeries*>(s) == nullptr;
}

}  // namespace

class TrendChartTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
  void init() {
    chart_ = std::make_unique<TrendChart>();
    chart_->resize(900, 420);
    chart_->show();
    chart_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(chart_.get()));
    said_.clear();
    SetAccessibleEventHook([this](QAccessibleEvent& event) {
      if (const QString text = AnnouncedText(event); !text.isNull()) said_ << text;
    });
  }
  void cleanup() {
    SetAccessibleEventHook({});
    chart_.reset();
  }

  void drawsTheValuesOfAFewDays();
  void saysTheDayUnderTheCursor();
  void drawsTenYearsAsTheOutlineOfTheirBars();
  void wholeNumbersBesideAGraphOfNothingOrOfWeights();

 private:
  // The colour of the graph's picture at the value y of day x of series.
  QColor ColourAt(QAbstractSeries* series, double x, double y) {
    QChartView* view = chart_->findChild<QChartView*>();
    const QPointF inChart = chart_->Chart()->mapToPosition(QPointF(x, y), series);
    const QPoint inView = view->mapFromScene(chart_->Chart()->mapToScene(inChart));
    return picture_.pixelColor(view->mapTo(chart_.get(), inView));
  }
  static bool IsBar(const QColor& c) { return c.red() < 190 && c.blue() > c.red() + 30; }
  static bool IsBlank(const QColor& c) {
    return c.red() > 200 && c.green() > 200 && c.blue() > 200;
  }
  // What Announce said since the last call, once the event loop has said it.
  QStringList Said() {
    QCoreApplication::processEvents();
    return std::exchange(said_, {});
  }
  QString Readout() const { return chart_->findChild<QLabel*>()->text(); }

  std::unique_ptr<TrendChart> chart_;
  QImage picture_;
  QStringList said_;
};

void TrendChartTest::drawsTheValuesOfAFewDays() {
  const TrendData data = FiveDays();
  TrendGraph& graph = *chart_;
  graph.Show(data);
  QChart* chart = chart_->Chart();
  // The bars, one outline filled down to 0, of the days that have a value.
  const auto bars = FilledOutlines(chart, "Calories");
  QCOMPARE(bars.size(), std::size_t{1});
  QCOMPARE(bars[0], Outline(data.series[0].values));
  // The line breaks at the day without a value; the value left alone is a point.
  QList<QPointF> lines, points;
  for (QAbstractSeries* s : chart->series()) {
    if (s->name() != "Average") continue;
    if (IsLine(s)) lines << static_cast<QLineSeries*>(s)->points();
    if (auto* p = qobject_cast<QScatterSeries*>(s)) points << p->points();
  }
  QCOMPARE(lines, (QList<QPointF>{{0, 1000}, {1, 1500}}));
  QCOMPARE(points, (QList<QPointF>{{3, 500}}));
  // The share is read against the right axis, from 0 to 100.
  QAbstractSeries* fat = nullptr;
  for (QAbstractSeries* s : chart->series())
    if (s->name() == "From fat") fat = s;
  QVERIFY(fat != nullptr);
  QCOMPARE(static_cast<QLineSeries*>(fat)->points().size(), 5);
  QValueAxis* right = nullptr;
  for (QAbstractAxis* axis : fat->attachedAxes())
    if (axis->alignment() == Qt::AlignRight) right = qobject_cast<QValueAxis*>(axis);
  QVERIFY(right != nullptr);
  QCOMPARE(right->max(), 100.0);
  QCOMPARE(right->tickCount(), 6);
  QCOMPARE(right->titleText(), QString("% from fat"));
  // The left axis just above the highest bar, in whole steps: 0 to 2500 by 500.
  for (QAbstractAxis* axis : chart->series().front()->attachedAxes()) {
    if (axis->alignment() != Qt::AlignLeft) continue;
    QCOMPARE(static_cast<QValueAxis*>(axis)->max(), 2500.0);
    QCOMPARE(static_cast<QValueAxis*>(axis)->tickCount(), 6);
  }
  // Each day named below its bar.
  auto* dates = qobject_cast<QCategoryAxis*>(chart->axes(Qt::Horizontal).value(0));
  QVERIFY(dates != nullptr);
  QCOMPARE(dates->categoriesLabels(), (QStringList{"Jan 1", "Jan 2", "Jan 3", "Jan 4", "Jan 5"}));
  for (int d = 0; d < 5; ++d) QCOMPARE(dates->endValue(dates->categoriesLabels()[d]), qreal(d));

  // The picture: each bar as high as its value, nothing where a day has none, not even the
  // line, whose values on either side would cross there.
  picture_ = chart_->grab().toImage();
  QAbstractSeries* area = nullptr;
  for (QAbstractSeries* s : chart->series())
    if (qobject_cast<QAreaSeries*>(s)) area = s;
  for (int d : {0, 1, 3, 4}) {
    const double v = *data.series[0].values[static_cast<std::size_t>(d)];
    QVERIFY2(IsBar(ColourAt(area, d - 0.2, v / 2)), qPrintable(QString::number(d)));
    QVERIFY2(IsBlank(ColourAt(area, d - 0.2, v + 300)), qPrintable(QString::number(d)));
  }
  QVERIFY(IsBlank(ColourAt(area, 2, 1000)));
  QVERIFY(IsBlank(ColourAt(area, 2, 250)));
}

void TrendChartTest::saysTheDayUnderTheCursor() {
  TrendGraph& graph = *chart_;
  graph.Show(FiveDays());
  QVERIFY(!graph.CursorDay());
  QCOMPARE(graph.CursorText(),
           QString("Point at a day, or use the arrow keys, to read its values."));
  // The keys start from the last day.
  chart_->clearFocus();
  chart_->setFocus();
  QTRY_VERIFY(chart_->hasFocus());
  QCOMPARE(graph.CursorDay(), std::optional(4));
  QCOMPARE(graph.CursorText(), QString("2027-01-05: Calories 1500, Average none, From fat 80%"));
  Said();
  const struct {
    Qt::Key key;
    std::optional<int> day;  // nothing: the cursor stays, nothing is said
    const char* text;
  } walk[] = {
      {Qt::Key_Home, 0, "2027-01-01: Calories 1000, Average 1000, From fat 80%"},
      {Qt::Key_Left, {}, nullptr},
      {Qt::Key_Right, 1, "2027-01-02: Calories 2000, Average 1500, From fat 85%"},
      {Qt::Key_Right, 2, "2027-01-03: Calories none, Average none, From fat 90%"},
      {Qt::Key_End, 4, "2027-01-05: Calories 1500, Average none, From fat 80%"},
      {Qt::Key_Right, {}, nullptr},
      {Qt::Key_PageUp, 0, "2027-01-01: Calories 1000, Average 1000, From fat 80%"},
      {Qt::Key_PageDown, 4, "2027-01-05: Calories 1500, Average none, From fat 80%"},
  };
  for (const auto& step : walk) {
    const std::optional<int> was = graph.CursorDay();
    QTest::keyClick(chart_.get(), step.key);
    QCOMPARE(graph.CursorDay(), step.day ? step.day : was);
    QCOMPARE(Said(), step.text ? QStringList{step.text} : QStringList{});
    // Read below the plot and by screen readers alike.
    QCOMPARE(Readout(), graph.CursorText());
    QCOMPARE(chart_->accessibleDescription(), graph.CursorText());
  }
  QCOMPARE(chart_->accessibleName(), QString("Five days"));

  // The mouse puts the cursor on the day it points at.
  QChartView* view = chart_->findChild<QChartView*>();
  QChart* chart = chart_->Chart();
  const QPointF atDay2 = chart->mapToPosition(QPointF(2.3, 100), chart->series().front());
  QTest::mouseMove(view->viewport(), view->mapFromScene(chart->mapToScene(atDay2)));
  QTRY_COMPARE(graph.CursorDay(), std::optional(2));

  // Days shown from a day later: the cursor keeps its date.
  TrendData later = FiveDays();
  later.first = kNewYear + days(1);
  graph.Show(later);
  QCOMPARE(graph.CursorDay(), std::optional(1));
  QVERIFY2(graph.CursorText().startsWith("2027-01-03: "), qPrintable(graph.CursorText()));
  // Nothing to show.
  graph.Show(TrendData{});
  QVERIFY(!graph.CursorDay());
  QCOMPARE(graph.CursorText(), QString("No days to show."));
}

void TrendChartTest::drawsTenYearsAsTheOutlineOfTheirBars() {
  const TrendData data = TenYears();
  TrendGraph& graph = *chart_;
  graph.Show(data);
  QChart* chart = chart_->Chart();
  // Thousands of bars are not filled: their outline alone, of every day with a value.
  QVERIFY(FilledOutlines(chart, "Calories").empty());
  QAbstractSeries* outline = chart->series().value(0);
  QVERIFY(IsLine(outline));
  QCOMPARE(static_cast<QLineSeries*>(outline)->points(), Outline(data.series[0].values));
  // Months below, a whole number of them apart, no more than fit.
  auto* dates = qobject_cast<QCategoryAxis*>(chart->axes(Qt::Horizontal).value(0));
  QVERIFY(dates != nullptr);
  const QStringList labels = dates->categoriesLabels();
  QVERIFY2(labels.size() >= 4 && labels.size() <= 10, qPrintable(labels.join(", ")));
  for (const QString& label : labels) {
    QVERIFY2(label.startsWith("Jan 20"), qPrintable(labels.join(", ")));
    const QDate date = QDate::fromString(label.mid(4) + "-01-01", Qt::ISODate);
    QCOMPARE(dates->endValue(label), qreal(QDate(2017, 1, 1).daysTo(date)));
  }

  picture_ = chart_->grab().toImage();
  for (int d : {10, 500, kGapFrom - 20, kGapFrom + kGapDays + 20, kTenYears - 10}) {
    QVERIFY2(IsBar(ColourAt(outline, d, 1000)), qPrintable(QString::number(d)));
    QVERIFY2(IsBlank(ColourAt(outline, d, 2300)), qPrintable(QString::number(d)));
  }
  QVERIFY(IsBlank(ColourAt(outline, kGapFrom + kGapDays / 2, 1000)));

  chart_->clearFocus();
  chart_->setFocus();
  QTRY_VERIFY(chart_->hasFocus());
  QCOMPARE(graph.CursorText(), QString("2026-12-29: Calories 2000"));
  Said();
  QTest::keyClick(chart_.get(), Qt::Key_Home);
  QCOMPARE(Said(), QStringList{"2017-01-01: Calories 2000"});
  chart_->SetCursorDay(kGapFrom + 30);
  QCOMPARE(graph.CursorText(), QString("2019-10-28: Calories none"));
  QTest::keyClick(chart_.get(), Qt::Key_PageDown);
  QCOMPARE(graph.CursorDay(), std::optional(kGapFrom + 37));
}

void TrendChartTest::wholeNumbersBesideAGraphOfNothingOrOfWeights() {
  const auto labels = [this] {
    QStringList texts;
    for (QAbstractAxis* axis : chart_->Chart()->axes(Qt::Vertical)) {
      auto* values = static_cast<QValueAxis*>(axis);
      const double step = (values->max() - values->min()) / (values->tickCount() - 1);
      for (int i = 0; i < values->tickCount(); ++i)
        texts << QString::number(values->min() + i * step);
    }
    return texts;
  };
  // A graph of nothing yet, from 0: six ticks a whole number apart.
  TrendData nothing;
  nothing.first = kNewYear;
  nothing.days = 30;
  nothing.leftFromZero = false;
  nothing.series = {{QStringLiteral("Weight"), Kind::Points, false, 1, " lbs.", Values(30)}};
  chart_->Show(nothing);
  QCOMPARE(labels(), (QStringList{"0", "1", "2", "3", "4", "5"}));
  // Weights: whole pounds around them, a step beyond them; read with their decimal.
  TrendData weights = nothing;
  weights.series[0].values[3] = 180.5;
  weights.series[0].values[10] = 179;
  // Their average, logged now and then, is one line across the days between.
  weights.series.push_back(
      {QStringLiteral("Average"), Kind::LineAcrossGaps, false, 1, " lbs.", Values(30)});
  weights.series[1].values[3] = 180.5;
  weights.series[1].values[10] = 179.75;
  chart_->Show(weights);
  QCOMPARE(labels(), (QStringList{"178", "179", "180", "181", "182"}));
  QList<QPointF> average;
  for (QAbstractSeries* s : chart_->Chart()->series())
    if (s->name() == "Average" && IsLine(s)) average << static_cast<QLineSeries*>(s)->points();
  QCOMPARE(average, (QList<QPointF>{{3, 180.5}, {10, 179.75}}));
  // The keys start from the latest weight.
  chart_->clearFocus();
  chart_->setFocus();
  QTRY_VERIFY(chart_->hasFocus());
  QCOMPARE(chart_->CursorDay(), std::optional(10));
  chart_->SetCursorDay(3);
  QCOMPARE(chart_->CursorText(), QString("2027-01-04: Weight 180.5 lbs., Average 180.5 lbs."));
  chart_->SetCursorDay(4);
  QCOMPARE(chart_->CursorText(), QString("2027-01-05: Weight none, Average none"));
}

QTEST_MAIN(TrendChartTest)
#include "TrendChartTest.moc"
