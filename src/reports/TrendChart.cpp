#include "reports/TrendChart.h"

#include <QAreaSeries>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QDate>
#include <QFocusEvent>
#include <QGraphicsLayout>
#include <QGraphicsLineItem>
#include <QKeyEvent>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QScatterSeries>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include "framework/Accessibility.h"
#include "framework/Texts.h"

namespace kelvora {
namespace {

// The x of a day is its number from the first day; the date axis names days and months itself.
constexpr double kBarHalfWidth = 0.4;  // of a day
// Up to this many days the bars are filled.
constexpr std::size_t kMostFilledBars = 400;
constexpr double kHeadroom = 1.08;
constexpr int kDateLabelWidth = 90;  // pixels a date label of the axis takes with its gaps
constexpr int kMostDateTicks = 10;
constexpr int kPageDays = 7;
// Up to this many days the axis names days, beyond it months.
constexpr int kShortSpanDays = 62;
// The steps between named days and between named months.
constexpr int kDaySteps[] = {1, 2, 7, 14, 28};
constexpr int kMonthSteps[] = {1, 2, 3, 6, 12, 24, 60, 120, 600};
// A value axis from 0 of nothing reaches this, in whole steps.
constexpr double kLeastAxisTop = 5;
constexpr int kAxisSteps = 5;  // or fewer, of 1, 2 or 5 times a power of ten
constexpr int kFocusMargin = 2;
constexpr qreal kPointSize = 6;

// Series in colours that tell apart (those of the day graphs first).
const QColor kColours[] = {{78, 121, 167}, {225, 87, 89},   {89, 161, 79},
                           {242, 142, 43}, {176, 122, 161}, {156, 117, 95}};

QColor ColourOf(std::size_t i) { return kColours[i % std::size(kColours)]; }

QString DateOf(const TrendData& data, int day) {
  return QString::fromStdString(DateText(data.first + std::chrono::days(day)));
}

QDate QDateOf(const TrendData& data, int day) {
  const std::chrono::year_month_day ymd(data.first + std::chrono::days(day));
  return QDate(int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day())));
}

// Names days (or the first days of months) along axis, at most most of them, a whole step
// apart, each at its day.
void NameDates(QCategoryAxis* axis, const TrendData& data, int most) {
  for (const QString& label : axis->categoriesLabels()) axis->remove(label);
  if (data.days <= 0) return;
  const QLocale locale;
  // TRANSLATORS: the dates along the graph in Qt's date format (MMM the short name of the
  // month, d its day, yyyy the year): within two months the days, beyond them the months.
  const QString dayFormat = TrText("MMM d");
  const QString monthFormat = TrText("MMM yyyy");
  if (data.days <= kShortSpanDays) {
    int step = kDaySteps[std::size(kDaySteps) - 1];
    for (int s : kDaySteps) {
      if ((data.days - 1) / s + 1 <= most) {
        step = s;
        break;
      }
    }
    for (int day = 0; day < data.days; day += step)
      axis->append(locale.toString(QDateOf(data, day), dayFormat), day);
    return;
  }
  const QDate first = QDateOf(data, 0);
  const QDate last = QDateOf(data, data.days - 1);
  const int months = (last.year() - first.year()) * 12 + last.month() - first.month() + 1;
  int step = kMonthSteps[std::size(kMonthSteps) - 1];
  for (int s : kMonthSteps) {
    if (months / s + 1 <= most) {
      step = s;
      break;
    }
  }
  // The first days of the months, from a month that the step divides (January for a year).
  QDate month(first.year(), first.month(), 1);
  if (month < first) month = month.addMonths(1);
  while ((month.year() * 12 + month.month() - 1) % step != 0) month = month.addMonths(1);
  for (; month <= last; month = month.addMonths(step))
    axis->append(locale.toString(month, monthFormat),
                 static_cast<qreal>(first.daysTo(month)));
}

QString ValueText(const TrendSeries& series, double value) {
  return QString::number(value, 'f', series.decimals) + series.unit;
}

// The least nice number (1, 2 or 5 times a power of ten) at or above value.
double NiceCeiling(double value) {
  if (!(value > 0)) return 1;
  const double power = std::pow(10.0, std::floor(std::log10(value)));
  for (double m : {1.0, 2.0, 5.0, 10.0})
    if (m * power >= value) return m * power;
  return 10 * power;
}

// An axis from 0 to a whole number of whole steps at or above high, the steps as large as
// five of them reach it.
void FromZero(QValueAxis* axis, double high) {
  if (!(high > 0)) high = kLeastAxisTop;
  const double step = std::max(1.0, NiceCeiling(high / kAxisSteps));
  const double top = std::ceil(high / step) * step;
  axis->setRange(0, top);
  axis->setTickCount(static_cast<int>(std::lround(top / step)) + 1);
}

void Style(QAbstractSeries* series, const TrendSeries& of, const QColor& colour) {
  const bool lined = of.kind == TrendSeries::Kind::Line ||
                     of.kind == TrendSeries::Kind::DashedLine ||
                     of.kind == TrendSeries::Kind::LineAcrossGaps;
  if (auto* line = qobject_cast<QLineSeries*>(series);
      lined && line != nullptr && qobject_cast<QScatterSeries*>(series) == nullptr) {
    QPen pen(colour, of.kind == TrendSeries::Kind::DashedLine ? 1.5 : 2);
    if (of.kind == TrendSeries::Kind::DashedLine) pen.setStyle(Qt::DashLine);
    line->setPen(pen);
  }
  if (auto* points = qobject_cast<QScatterSeries*>(series)) {
    points->setMarkerShape(QScatterSeries::MarkerShapeCircle);
    points->setMarkerSize(of.kind == TrendSeries::Kind::Points ? kPointSize : kPointSize / 1.5);
    points->setColor(colour);
    points->setBorderColor(colour);
  }
}

}  // namespace

TrendChart::TrendChart(QWidget* parent)
    : QWidget(parent),
      chart_(new QChart()),
      view_(new QChartView(chart_, this)),
      readout_(new QLabel(this)),
      cursorLine_(new QGraphicsLineItem(chart_)) {
  setFocusPolicy(Qt::StrongFocus);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kFocusMargin, kFocusMargin, kFocusMargin, kFocusMargin);
  layout->setSpacing(2);
  layout->addWidget(view_, 1);
  layout->addWidget(readout_);
  readout_->setWordWrap(true);
  readout_->setTextInteractionFlags(Qt::NoTextInteraction);
  chart_->setMargins(QMargins(2, 2, 2, 2));
  chart_->layout()->setContentsMargins(0, 0, 0, 0);
  chart_->setBackgroundRoundness(0);
  chart_->legend()->setAlignment(Qt::AlignBottom);
  view_->setRenderHint(QPainter::Antialiasing);
  view_->setFrameShape(QFrame::NoFrame);
  view_->setFocusPolicy(Qt::NoFocus);
  view_->setMouseTracking(true);
  view_->viewport()->setMouseTracking(true);
  view_->viewport()->installEventFilter(this);
  cursorLine_->setZValue(10);
  cursorLine_->hide();
  setAccessibleName(TrText("Graph"));
}

TrendChart::~TrendChart() = default;

void TrendChart::Show(const TrendData& data) {
  // The cursor keeps its date.
  std::optional<int> cursorDay;
  if (cursor_ && data.days > 0) {
    const auto shift = static_cast<int>((data_.first - data.first).count());
    cursorDay = std::clamp(*cursor_ + shift, 0, data.days - 1);
  }
  data_ = data;
  cursor_ = cursorDay;
  Draw();
  SetCursorDay(cursor_);
}

void TrendChart::Draw() {
  const QPalette& p = palette();
  const QColor text = p.color(QPalette::WindowText);
  chart_->setBackgroundBrush(p.color(QPalette::Base));
  view_->setBackgroundBrush(p.color(QPalette::Base));
  QFont titleFont = font();
  titleFont.setBold(true);
  chart_->setTitleFont(titleFont);
  chart_->setTitleBrush(text);
  chart_->setTitle(data_.title.toHtmlEscaped());
  chart_->legend()->setFont(font());
  chart_->legend()->setLabelColor(text);
  setAccessibleName(data_.title);

  chart_->removeAllSeries();
  for (QAbstractAxis* axis : chart_->axes()) {
    chart_->removeAxis(axis);
    delete axis;
  }
  auto* dates = new QCategoryAxis();
  dates->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  auto* left = new QValueAxis();
  QValueAxis* right = data_.rightAxis.isEmpty() ? nullptr : new QValueAxis();
  for (QAbstractAxis* axis : {static_cast<QAbstractAxis*>(dates), static_cast<QAbstractAxis*>(left),
                              static_cast<QAbstractAxis*>(right)}) {
    if (axis == nullptr) continue;
    axis->setLabelsFont(font());
    axis->setLabelsColor(text);
    axis->setTitleFont(font());
    axis->setTitleBrush(text);
  }
  chart_->addAxis(dates, Qt::AlignBottom);
  chart_->addAxis(left, Qt::AlignLeft);
  left->setTitleText(data_.leftAxis);
  if (right != nullptr) {
    chart_->addAxis(right, Qt::AlignRight);
    right->setTitleText(data_.rightAxis);
    right->setGridLineVisible(false);
  }

  double leftHigh = 0, rightHigh = data_.rightAxisLeast;
  double leftLow = std::numeric_limits<double>::infinity();
  for (std::size_t s = 0; s < data_.series.size(); ++s) {
    const TrendSeries& of = data_.series[s];
    const QColor colour = ColourOf(s);
    QValueAxis* axis = of.rightAxis && right != nullptr ? right : left;
    double& high = axis == right ? rightHigh : leftHigh;
    std::vector<QAbstractSeries*> made;
    const std::size_t n = std::min(of.values.size(), static_cast<std::size_t>(data_.days));
    if (of.kind == TrendSeries::Kind::Bars) {
      // One outline along the tops of all bars, filled down to 0: one item however many days.
      QList<QPointF> outline;
      outline.reserve(static_cast<qsizetype>(4 * n));
      for (std::size_t d = 0; d < n; ++d) {
        if (!of.values[d]) continue;
        const double v = std::max(0.0, *of.values[d]);
        high = std::max(high, v);
        const auto day = static_cast<double>(d);
        outline << QPointF(day - kBarHalfWidth, 0) << QPointF(day - kBarHalfWidth, v)
                << QPointF(day + kBarHalfWidth, v) << QPointF(day + kBarHalfWidth, 0);
      }
      auto* upper = new QLineSeries();
      upper->replace(outline);
      QColor fill = colour;
      fill.setAlpha(150);
      if (n <= kMostFilledBars) {
        auto* area = new QAreaSeries(upper);
        // An area series does not own its line: the line goes with it.
        upper->setParent(area);
        area->setBrush(fill);
        area->setPen(Qt::NoPen);
        made.push_back(area);
      } else {
        // A filled outline of thousands of bars takes Qt Charts far too long to paint; their
        // outline alone looks alike where bars stand a pixel apart or closer.
        upper->setPen(QPen(fill, 1));
        made.push_back(upper);
      }
    } else {
      // Lines broken where a day has no value; a value standing alone is a point.
      QList<QPointF> run, alone;
      const auto endRun = [&] {
        if (run.size() > 1) {
          auto* line = new QLineSeries();
          line->replace(run);
          made.push_back(line);
        } else if (run.size() == 1) {
          alone << run.front();
        }
        run.clear();
      };
      for (std::size_t d = 0; d < n; ++d) {
        if (!of.values[d]) {
          if (of.kind != TrendSeries::Kind::LineAcrossGaps) endRun();
          continue;
        }
        high = std::max(high, *of.values[d]);
        if (axis == left) leftLow = std::min(leftLow, *of.values[d]);
        const QPointF point(static_cast<double>(d), *of.values[d]);
        if (of.kind == TrendSeries::Kind::Points) {
          alone << point;
        } else {
          run << point;
        }
      }
      endRun();
      if (!alone.isEmpty()) {
        auto* points = new QScatterSeries();
        points->replace(alone);
        made.push_back(points);
      }
    }
    bool named = false;
    for (QAbstractSeries* series : made) {
      series->setName(of.name);
      chart_->addSeries(series);
      Style(series, of, colour);
      series->attachAxis(dates);
      series->attachAxis(axis);
      // One entry in the legend for each of our series.
      for (QLegendMarker* marker : chart_->legend()->markers(series)) marker->setVisible(!named);
      named = true;
    }
  }
  if (data_.leftFromZero || !std::isfinite(leftLow)) {
    FromZero(left, leftHigh * kHeadroom);
  } else {
    // Whole steps around the values, a step beyond them on either side.
    const double step = NiceCeiling(std::max(1.0, (leftHigh - leftLow) / 4));
    const double low = std::floor(leftLow / step) * step - step;
    const double high = std::ceil(leftHigh / step) * step + step;
    left->setRange(low, high);
    left->setTickCount(static_cast<int>(std::lround((high - low) / step)) + 1);
  }
  left->setLabelFormat(QStringLiteral("%.0f"));
  if (right != nullptr) {
    // A share stays on its scale (0 to 100); what goes beyond it gets room of its own.
    FromZero(right, rightHigh <= data_.rightAxisLeast && data_.rightAxisLeast > 0
                        ? data_.rightAxisLeast
                        : rightHigh * kHeadroom);
    right->setLabelFormat(QStringLiteral("%.0f"));
  }
  dates->setRange(-0.5, std::max(1, data_.days) - 0.5);
  dates->setStartValue(-0.5);
  FitDateAxis();
  ++drawings_;
}

void TrendChart::FitDateAxis() {
  for (QAbstractAxis* axis : chart_->axes(Qt::Horizontal))
    if (auto* dates = qobject_cast<QCategoryAxis*>(axis))
      NameDates(dates, data_, std::clamp(view_->width() / kDateLabelWidth, 2, kMostDateTicks));
}

void TrendChart::SetCursorDay(std::optional<int> day) {
  if (day && data_.days > 0) {
    day = std::clamp(*day, 0, data_.days - 1);
  } else {
    day.reset();
  }
  const bool moved = day != cursor_;
  cursor_ = day;
  PlaceCursor();
  const QString said = CursorText();
  readout_->setText(said);
  setAccessibleDescription(said);
  if (moved) NotifyAccessible(this, QAccessible::DescriptionChanged);
}

QString TrendChart::CursorText() const {
  if (!cursor_) {
    return data_.days > 0 ? TrText("Point at a day, or use the arrow keys, to read its values.")
                          : TrText("No days to show.");
  }
  // TRANSLATORS: the value of a series that has none on the day read.
  const QString none = TrText("none");
  QStringList parts;
  for (const TrendSeries& series : data_.series) {
    const auto d = static_cast<std::size_t>(*cursor_);
    const std::optional<double> value = d < series.values.size() ? series.values[d] : std::nullopt;
    parts << series.name + QStringLiteral(" ") + (value ? ValueText(series, *value) : none);
  }
  return DateOf(data_, *cursor_) + QStringLiteral(": ") + parts.join(QStringLiteral(", "));
}

void TrendChart::PlaceCursor() {
  if (!cursor_) {
    cursorLine_->hide();
    return;
  }
  const QRectF plot = chart_->plotArea();
  QAbstractSeries* anchor = chart_->series().isEmpty() ? nullptr : chart_->series().front();
  const qreal x = chart_->mapToPosition(QPointF(*cursor_, 0), anchor).x();
  cursorLine_->setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
  cursorLine_->setLine(x, plot.top(), x, plot.bottom());
  cursorLine_->setVisible(plot.left() <= x && x <= plot.right());
}

void TrendChart::keyPressEvent(QKeyEvent* event) {
  if (data_.days <= 0) {
    QWidget::keyPressEvent(event);
    return;
  }
  const int at = cursor_.value_or(data_.days - 1);
  const std::optional<int> before = cursor_;
  switch (event->key()) {
    case Qt::Key_Left:
      SetCursorDay(cursor_ ? at - 1 : at);
      break;
    case Qt::Key_Right:
      SetCursorDay(cursor_ ? at + 1 : at);
      break;
    case Qt::Key_PageUp:
      SetCursorDay(at - kPageDays);
      break;
    case Qt::Key_PageDown:
      SetCursorDay(at + kPageDays);
      break;
    case Qt::Key_Home:
      SetCursorDay(0);
      break;
    case Qt::Key_End:
      SetCursorDay(data_.days - 1);
      break;
    default:
      QWidget::keyPressEvent(event);
      return;
  }
  event->accept();
  // Screen readers do not say a description that changes; the day the keys reach is said.
  if (cursor_ != before) Announce(this, CursorText());
}

void TrendChart::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  // The keys start from the latest day that has a value of the first series (a weight, the
  // calories), else from the latest day.
  if (!cursor_ && data_.days > 0) {
    int day = data_.days - 1;
    if (!data_.series.empty()) {
      const auto& values = data_.series.front().values;
      for (int d = std::min(day, static_cast<int>(values.size()) - 1); d >= 0; --d) {
        if (values[static_cast<std::size_t>(d)]) {
          day = d;
          break;
        }
      }
    }
    SetCursorDay(day);
  }
  update();
}

void TrendChart::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  update();
}

void TrendChart::paintEvent(QPaintEvent*) {
  if (!hasFocus()) return;
  QStylePainter painter(this);
  QStyleOptionFocusRect option;
  option.initFrom(this);
  option.rect = rect();
  painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
}

void TrendChart::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  FitDateAxis();
  PlaceCursor();
}

bool TrendChart::eventFilter(QObject* watched, QEvent* event) {
  if (watched == view_->viewport() && event->type() == QEvent::MouseMove && data_.days > 0 &&
      !chart_->series().isEmpty()) {
    const QPointF at = static_cast<QMouseEvent*>(event)->position();
    const QPointF scene = view_->mapToScene(at.toPoint());
    const QPointF inChart = chart_->mapFromScene(scene);
    if (chart_->plotArea().contains(inChart)) {
      const qreal x = chart_->mapToValue(inChart, chart_->series().front()).x();
      SetCursorDay(static_cast<int>(std::lround(x)));
    }
  }
  if (watched == view_->viewport() && event->type() == QEvent::MouseButtonPress) setFocus();
  return QWidget::eventFilter(watched, event);
}

}  // namespace kelvora
