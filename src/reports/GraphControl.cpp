#include "reports/GraphControl.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QFontMetricsF>
#include <QGraphicsEllipseItem>
#include <QGraphicsLayout>
#include <QGraphicsSimpleTextItem>
#include <QHorizontalStackedBarSeries>
#include <QKeyEvent>
#include <QLegend>
#include <QLegendMarker>
#include <QMouseEvent>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QSet>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <utility>

#include "framework/Accessibility.h"
#include "framework/Texts.h"

namespace kelvora {
namespace {

constexpr std::uint8_t kPropPoints = 16;
constexpr std::uint8_t kPropType = 26;
constexpr std::uint8_t kPropShareLabels = 28;
constexpr std::uint8_t kPropTitle = 30;
constexpr std::uint32_t kTypeShares = 2;
constexpr std::uint32_t kShareLabelsPercent = 4;

constexpr StoredWidthRange kWidths[] = {
    {kStoredName, kStoredName, StoredWidth::Text},
    {1, 2, StoredWidth::Word},
    {kPropPoints, kPropPoints, StoredWidth::Word},
    {19, 19, StoredWidth::Long},
    {20, 25, StoredWidth::Word},
    {kPropType, kPropType, StoredWidth::Byte},
    {kPropShareLabels, kPropShareLabels, StoredWidth::Byte},
    {29, 29, StoredWidth::Word},
    {kPropTitle, kPropTitle, StoredWidth::Text},
    {34, 35, StoredWidth::Byte},
    {40, 41, StoredWidth::Byte},
    {51, 51, StoredWidth::Byte},
    {61, 61, StoredWidth::Long},
    {79, 80, StoredWidth::Long},
    {81, 81, StoredWidth::WordList},
};

// Charts keep a few pixels around the plot; the dialogs' graphs are small.
constexpr int kChartMargin = 2;
constexpr double kAxisRoom = 16;  // between the bars' names and the plot: ticks and gaps
constexpr double kLabelGap = 6;
constexpr int kMostTicks = 6;
constexpr int kTitleLines = 3;
constexpr double kTitleRoom = 8;  // the chart's own gaps beside its title

// Over the chart while the graph has the focus: a dotted frame inside its edge.
class FocusFrame : public QWidget {
 public:
  explicit FocusFrame(QWidget* graph) : QWidget(graph) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
    painter.drawRect(rect().adjusted(1, 1, -2, -2));
  }
};
constexpr int kValueLabelPrecision = 4;
constexpr double kWideRatio = 1.5;  // wider than this: legend to the right of a pie
constexpr double kPieSize = 0.7;
constexpr double kPieSizeWithLegendBelow = 0.6;
constexpr double kLabelArm = 0.08;

// Neighbouring slices and bars in colours that tell apart.
const QColor kColours[] = {{78, 121, 167}, {242, 142, 43}, {225, 87, 89},   {118, 183, 178},
                           {89, 161, 79},  {237, 201, 72}, {176, 122, 161}, {255, 157, 167},
                           {156, 117, 95}, {186, 176, 172}};
constexpr std::size_t kColourCount = sizeof(kColours) / sizeof(kColours[0]);

// Point i in every graph, so that a pie and the bars of the same points match.
QColor ColourOf(std::size_t i) { return kColours[i % kColourCount]; }

double Countable(double value) { return std::isfinite(value) && value > 0 ? value : 0.0; }
double Finite(double value) { return std::isfinite(value) ? value : 0.0; }

// A bar category axis drops empty and repeated names: they get blanks appended.
QStringList UniqueNames(QStringList names) {
  QSet<QString> seen;
  for (QString& name : names) {
    if (name.isEmpty()) name = u' ';
    while (seen.contains(name)) name += u' ';
    seen.insert(name);
  }
  return names;
}

// An axis from low to high (low <= 0 <= high, low < high) in steps of 1, 2 or 5 times a
// power of ten, with at most maxTicks ticks.
struct NiceRange {
  double low;
  double high;
  int ticks;
};
NiceRange NiceRangeOf(double low, double high, int maxTicks) {
  const double rough = (high - low) / std::max(1, maxTicks - 1);
  double step = std::pow(10.0, std::floor(std::log10(rough)));
  for (int i = 0;; ++i) {
    const double lo = std::floor(low / step) * step;
    const double hi = std::ceil(high / step) * step;
    const int ticks = int(std::lround((hi - lo) / step)) + 1;
    if (ticks <= maxTicks || i > 12) return {lo, hi, ticks};
    const double base = std::pow(10.0, std::floor(std::log10(step) + 1e-9));
    const double m = step / base;
    step = base * (m < 1.5 ? 2 : m < 3.5 ? 5 : 10);
  }
}

// The title as the chart shows it (rich text): escaped, and broken into lines that fit
// width, at blanks where it can and anywhere in a word longer than a line.
QString TitleText(const QString& title, const QFont& font, double width) {
  const QFontMetricsF metrics(font);
  if (metrics.horizontalAdvance(title) <= width) return title.toHtmlEscaped();
  QStringList lines;
  QString line;
  for (const QString& word : title.split(u' ', Qt::SkipEmptyParts)) {
    const QString joined = line.isEmpty() ? word : line + u' ' + word;
    if (metrics.horizontalAdvance(joined) <= width) {
      line = joined;
      continue;
    }
    if (!line.isEmpty()) lines << line;
    line = word;
    while (metrics.horizontalAdvance(line) > width && line.size() > 1) {
      qsizetype fit = 1;
      while (fit < line.size() && metrics.horizontalAdvance(line.left(fit + 1)) <= width) ++fit;
      lines << line.left(fit);
      line = line.mid(fit);
    }
  }
  if (!line.isEmpty()) lines << line;
  if (lines.size() > kTitleLines) {
    const QString rest = QStringList(lines.mid(kTitleLines - 1)).join(u' ');
    lines = lines.mid(0, kTitleLines - 1);
    lines << metrics.elidedText(rest, Qt::ElideRight, width);
  }
  for (QString& l : lines) l = l.toHtmlEscaped();
  return QStringLiteral("<div align=\"center\">") + lines.join(QStringLiteral("<br>")) +
         QStringLiteral("</div>");
}

// The shares of values (none negative, their sum positive) in whole percentages that add up
// to 100: each rounded down, and the points missing to 100 given to the largest remainders
// (the earlier point first among equal ones).
std::vector<int> WholePercents(const std::vector<double>& values, double sum) {
  std::vector<int> percents(values.size());
  std::vector<double> remainders(values.size());
  int total = 0;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const double exact = values[i] * 100.0 / sum;
    percents[i] = static_cast<int>(std::floor(exact));
    remainders[i] = exact - percents[i];
    total += percents[i];
  }
  std::vector<std::size_t> order(values.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return remainders[a] > remainders[b]; });
  for (std::size_t k = 0; total < 100 && k < order.size(); ++k, ++total) ++percents[order[k]];
  return percents;
}

// Four significant digits, as the dialogs write numbers, but every digit of a whole part.
int ValuePrecision(const std::vector<double>& values) {
  double largest = 0.0;
  for (double v : values) largest = std::max(largest, std::abs(Finite(v)));
  const int wholeDigits = largest >= 1.0 ? int(std::floor(std::log10(largest))) + 1 : 1;
  return std::max(kValueLabelPrecision, wholeDigits);
}

}  // namespace

StoredWidthTable GraphControl::StoredWidths() { return kWidths; }

QWidget* GraphControl::Make(const ControlTemplate& t, QWidget* parent) {
  return new GraphControl(parent, t.initialProperties, (t.style & kStyleBorder) != 0);
}

GraphControl::GraphControl(QWidget* parent, std::span<const std::uint8_t> initial, bool bordered)
    : CustomControl(parent), bordered_(bordered) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Tab stops at it, so that the keyboard reads it point by point.
  setFocusPolicy(Qt::TabFocus);
  focusFrame_ = new FocusFrame(this);
  const StoredProperties stored = ParseStoredProperties(initial, StoredWidths());
  if (auto name = stored.Text(kStoredName)) SetName(*name);
  int points = kDefaultPoints;
  if (auto count = stored.Integer(kPropPoints); count && *count >= 1 && *count <= kMaxPoints)
    points = int(*count);
  SetNumPoints(points);
  // The stored title is the English text of the resources.
  if (auto title = stored.Text(kPropTitle)) title_ = TrText(*title);
  share_ = stored.Integer(kPropType) == kTypeShares;
  percentLabels_ = stored.Integer(kPropShareLabels) == kShareLabelsPercent;
}

GraphControl::~GraphControl() = default;

void GraphControl::SetNumPoints(int count) {
  const auto n = static_cast<std::size_t>(count);
  values_.resize(n, 0.0);
  labels_.resize(n);
  legends_.resize(n);
  if (valueAt_ >= n) valueAt_ = 0;
  if (labelAt_ >= n) labelAt_ = 0;
  if (legendAt_ >= n) legendAt_ = 0;
}

namespace {

template <typename T>
void PutNext(std::vector<T>& items, std::size_t& at, T item) {
  items[at] = std::move(item);
  at = (at + 1) % items.size();
}

bool Is(const QString& name, const char* property) {
  return name.compare(QLatin1String(property), Qt::CaseInsensitive) == 0;
}

}  // namespace

bool GraphControl::SetProperty(const QString& name, const PropertyValue& value) {
  if (Is(name, kGraphData)) {
    const std::optional<double> number = FloatOf(value);
    if (!number) return false;
    PutNext(values_, valueAt_, *number);
    return true;
  }
  if (Is(name, kSpokenNames)) {
    const std::optional<QString> text = TextOf(value);
    if (!text) return false;
    std::vector<QString> names;
    for (const QString& line : text->split(u'\n')) names.push_back(line);
    SetSpokenNames(std::move(names));
    return true;
  }
  if (Is(name, kLabelText) || Is(name, kLegendText) || Is(name, kGraphTitle)) {
    std::optional<QString> text = TextOf(value);
    if (!text) return false;
    if (Is(name, kLabelText)) {
      PutNext(labels_, labelAt_, std::move(*text));
    } else if (Is(name, kLegendText)) {
      PutNext(legends_, legendAt_, std::move(*text));
    } else {
      title_ = std::move(*text);
    }
    return true;
  }
  if (!Is(name, kDataReset) && !Is(name, kNumPoints) && !Is(name, kDrawMode)) return false;
  const std::optional<int> number = IntegerOf(value);
  if (!number) return false;
  if (Is(name, kNumPoints)) {
    if (*number < 1 || *number > kMaxPoints) return false;
    SetNumPoints(*number);
    return true;
  }
  if (Is(name, kDataReset)) {
    if (*number != kResetValues) return false;
    std::fill(values_.begin(), values_.end(), 0.0);
    valueAt_ = 0;
    return true;
  }
  if (*number != kDrawNow) return false;
  Draw();
  return true;
}

QSize GraphControl::sizeHint() const { return {240, 180}; }

QRect GraphControl::ChartRect() const { return bordered_ ? rect().adjusted(1, 1, -1, -1) : rect(); }

void GraphControl::Draw() {
  if (view_ == nullptr) {
    chart_ = new QChart();
    chart_->setMargins(QMargins(kChartMargin, kChartMargin, kChartMargin, kChartMargin));
    chart_->layout()->setContentsMargins(0, 0, 0, 0);
    chart_->setBackgroundRoundness(0);
    noDataCircle_ = new QGraphicsEllipseItem(chart_);
    noDataText_ = new QGraphicsSimpleTextItem(TrText(kNoData), chart_);
    connect(chart_, &QChart::plotAreaChanged, this, &GraphControl::PlaceNoData);
    view_ = new QChartView(chart_, this);
    view_->setFrameShape(QFrame::NoFrame);
    view_->setRenderHint(QPainter::Antialiasing);
    view_->setFocusPolicy(Qt::NoFocus);
    // Clicks are the graph's, not the chart's.
    view_->setAttribute(Qt::WA_TransparentForMouseEvents);
    view_->setGeometry(ChartRect());
    view_->show();
    focusFrame_->raise();
  }
  const QPalette& p = palette();
  const QColor text = p.color(QPalette::WindowText);
  chart_->setBackgroundBrush(p.color(QPalette::Window));
  view_->setBackgroundBrush(p.color(QPalette::Window));
  QFont titleFont = font();
  titleFont.setBold(true);
  chart_->setTitleFont(titleFont);
  chart_->setTitleBrush(text);
  chart_->setTitle(
      TitleText(title_, titleFont, ChartRect().width() - 2 * kChartMargin - kTitleRoom));
  chart_->legend()->setFont(font());
  chart_->legend()->setLabelColor(text);
  noDataCircle_->setPen(QPen(text, 1));
  noDataText_->setFont(font());
  noDataText_->setBrush(text);

  chart_->removeAllSeries();
  for (QAbstractAxis* axis : chart_->axes()) {
    chart_->removeAxis(axis);
    delete axis;
  }
  noData_ = false;
  if (share_) {
    DrawShares();
  } else {
    DrawBars();
  }
  noDataCircle_->setVisible(noData_);
  noDataText_->setVisible(noData_);
  PlaceNoData();
  drawn_ = true;
  ++drawings_;
  view_->update();
  AnnounceDrawing();
}

std::vector<QString> GraphControl::PointTexts() const {
  // The shares as the slices show them; nothing to share, 0 % each.
  std::vector<double> shares(values_.size());
  std::transform(values_.begin(), values_.end(), shares.begin(), Countable);
  double countable = 0.0;
  for (double v : shares) countable += v;
  const std::vector<int> percents =
      countable > 0.0 ? WholePercents(shares, countable) : std::vector<int>(values_.size(), 0);
  const int precision = ValuePrecision(values_);
  std::vector<QString> texts;
  texts.reserve(values_.size());
  for (std::size_t i = 0; i < values_.size(); ++i) {
    QString name = share_ ? (legends_[i].isEmpty() ? labels_[i] : legends_[i])
                          : (labels_[i].isEmpty() ? legends_[i] : labels_[i]);
    if (name.isEmpty() && i < spokenNames_.size()) name = spokenNames_[i];
    const QString value = share_ ? QString::number(percents[i]) + u'%'
                                 : QString::number(Finite(values_[i]), 'g', precision);
    texts.push_back(name.isEmpty() ? value : name + u' ' + value);
  }
  return texts;
}

void GraphControl::AnnounceDrawing() {
  std::vector<QString> points = PointTexts();
  const bool retitled = drawnTitle_ != title_;
  const std::vector<QString> before = std::exchange(drawnPoints_, std::move(points));
  drawnTitle_ = title_;
  if (retitled) NotifyAccessible(this, QAccessible::NameChanged);
  for (std::size_t i = 0; i < drawnPoints_.size(); ++i)
    if (i >= before.size() || before[i] != drawnPoints_[i])
      NotifyAccessible(this, QAccessible::NameChanged, int(i));
}

void GraphControl::PlaceNoData() {
  if (!noData_ || chart_ == nullptr) return;
  const QRectF plot = chart_->plotArea();
  const double diameter = kPieSize * std::min(plot.width(), plot.height());
  const QPointF centre = plot.center();
  noDataCircle_->setRect(centre.x() - diameter / 2, centre.y() - diameter / 2, diameter, diameter);
  const QRectF note = noDataText_->boundingRect();
  noDataText_->setPos(centre - QPointF(note.width() / 2, note.height() / 2));
}

void GraphControl::DrawShares() {
  const QColor text = palette().color(QPalette::WindowText);
  double sum = 0.0, countable = 0.0;
  for (double v : values_) {
    sum += Finite(v);
    countable += Countable(v);
  }
  QLegend* legend = chart_->legend();
  if (!(sum > 0.0)) {
    // Nothing to share out: an empty circle with a note (drawn by PlaceNoData), no slices.
    noData_ = true;
    legend->hide();
    return;
  }

  auto* series = new QPieSeries();
  chart_->addSeries(series);  // first: adding applies the theme, which the slices then change
  const bool wide = width() > kWideRatio * height();
  bool anyLegend = false;
  std::vector<double> shares(values_.size());
  std::transform(values_.begin(), values_.end(), shares.begin(), Countable);
  const std::vector<int> percents = WholePercents(shares, countable);
  for (std::size_t i = 0; i < values_.size(); ++i) {
    const double v = shares[i];
    const QString label = percentLabels_ ? QString::number(percents[i]) + u'%' : labels_[i];
    QPieSlice* slice = series->append(label, v);
    slice->setBrush(ColourOf(i));
    slice->setPen(QPen(palette().color(QPalette::Window), 1));
    slice->setLabelFont(font());
    slice->setLabelColor(text);
    slice->setLabelArmLengthFactor(kLabelArm);
    slice->setLabelVisible(v > 0.0 && !slice->label().isEmpty());
    anyLegend = anyLegend || !legends_[i].isEmpty();
  }
  series->setPieSize(anyLegend && !wide ? kPieSizeWithLegendBelow : kPieSize);
  if (!anyLegend) {
    legend->hide();
    return;
  }
  legend->setAlignment(wide ? Qt::AlignRight : Qt::AlignBottom);
  legend->show();
  // Slices carry their percentages; the legend names them.
  const QList<QLegendMarker*> markers = legend->markers(series);
  for (qsizetype i = 0; i < markers.size() && i < qsizetype(legends_.size()); ++i)
    markers[i]->setLabel(legends_[std::size_t(i)]);
}

void GraphControl::DrawBars() {
  // Bars lie across, their names in front of them: a name as long as "Carbohydrate" fits
  // there, where under a bar it would be cut short. The first point is on top; the chart
  // puts its first category at the bottom, so both go in from the last point.
  const QPalette& p = palette();
  const QColor text = p.color(QPalette::WindowText);
  // Each point is a set of its own, valued in its own row only, so that it takes its own
  // colour; stacked, the rows keep their full height.
  const QFontMetricsF metrics(font());
  auto* series = new QHorizontalStackedBarSeries();
  std::vector<QBarSet*> sets;
  double low = 0.0, high = 0.0;
  const std::size_t n = values_.size();
  for (std::size_t i = 0; i < n; ++i) {
    const double v = Finite(values_[i]);
    low = std::min(low, v);
    high = std::max(high, v);
    auto* set = new QBarSet(QString());
    for (std::size_t row = 0; row < n; ++row) *set << (row == n - 1 - i ? v : 0.0);
    series->append(set);
    sets.push_back(set);
  }
  chart_->addSeries(series);  // first: adding applies the theme
  for (std::size_t i = 0; i < n; ++i) {
    sets[i]->setBrush(ColourOf(i));
    sets[i]->setPen(Qt::NoPen);
    sets[i]->setLabelFont(font());
    sets[i]->setLabelColor(text);
  }
  series->setLabelsVisible(true);
  series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
  series->setLabelsFormat(QStringLiteral("@value"));
  const int precision = ValuePrecision(values_);
  series->setLabelsPrecision(precision);
  chart_->legend()->hide();

  QStringList names;
  for (std::size_t i = values_.size(); i-- > 0;)
    names << (labels_[i].isEmpty() ? legends_[i] : labels_[i]);
  names = UniqueNames(names);
  double namesWidth = 0.0;
  for (const QString& name : names)
    namesWidth = std::max(namesWidth, metrics.horizontalAdvance(name));
  auto* categories = new QBarCategoryAxis();
  categories->append(names);
  categories->setLabelsFont(font());
  categories->setLabelsColor(text);
  categories->setGridLineVisible(false);
  chart_->addAxis(categories, Qt::AlignLeft);
  series->attachAxis(categories);

  // Room beyond the longest bars for their values, and as many ticks as fit their labels.
  if (high <= 0.0 && low >= 0.0) high = 1.0;  // all zero: an empty axis from 0 to 1
  const double plotWidth =
      std::max(1.0, ChartRect().width() - 2 * kChartMargin - namesWidth - kAxisRoom);
  const auto valueRoom = [&](double v) {
    const double room = metrics.horizontalAdvance(QString::number(v, 'g', precision)) + kLabelGap;
    return plotWidth / std::max(plotWidth - room, plotWidth / 3);
  };
  const double top = high > 0.0 ? high * valueRoom(high) : 0.0;
  const double bottom = low < 0.0 ? low * valueRoom(low) : 0.0;
  NiceRange range = NiceRangeOf(bottom, top, kMostTicks);
  const double tickWidth =
      std::max(metrics.horizontalAdvance(QString::number(range.low, 'g', precision)),
               metrics.horizontalAdvance(QString::number(range.high, 'g', precision))) +
      2 * kLabelGap;
  range = NiceRangeOf(bottom, top, std::clamp(int(plotWidth / tickWidth) + 1, 2, kMostTicks));
  auto* axis = new QValueAxis();
  axis->setRange(range.low, range.high);
  axis->setTickCount(range.ticks);
  axis->setLabelFormat(QStringLiteral("%g"));
  axis->setLabelsFont(font());
  axis->setLabelsColor(text);
  chart_->addAxis(axis, Qt::AlignBottom);
  series->attachAxis(axis);
}

void GraphControl::showEvent(QShowEvent* event) {
  CustomControl::showEvent(event);
  if (!drawn_) Draw();
}

void GraphControl::resizeEvent(QResizeEvent* event) {
  CustomControl::resizeEvent(event);
  if (view_ != nullptr) view_->setGeometry(ChartRect());
  focusFrame_->setGeometry(ChartRect());
}

void GraphControl::keyPressEvent(QKeyEvent* event) {
  const int last = static_cast<int>(drawnPoints_.size()) - 1;
  int point = current_;
  switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left:
      point = current_ - 1;
      break;
    case Qt::Key_Down:
    case Qt::Key_Right:
      point = current_ + 1;
      break;
    case Qt::Key_Home:
      point = 0;
      break;
    case Qt::Key_End:
      point = last;
      break;
    default:
      CustomControl::keyPressEvent(event);
      return;
  }
  if (event->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier)) {
    CustomControl::keyPressEvent(event);
    return;
  }
  // From none, each key goes to a first point: the first, or the last for End.
  if (current_ < 0 && event->key() != Qt::Key_End) point = 0;
  point = std::clamp(point, 0, std::max(last, 0));
  if (point == current_ || last < 0) return;
  current_ = point;
  NotifyAccessible(this, QAccessible::Focus, current_);
}

void GraphControl::focusInEvent(QFocusEvent* event) {
  CustomControl::focusInEvent(event);
  focusFrame_->setGeometry(ChartRect());
  focusFrame_->show();
  focusFrame_->raise();
  // The graph itself has the focus first: a screen reader says its title and all its points
  // (its description), and the keys then go from point to point.
  current_ = -1;
}

void GraphControl::focusOutEvent(QFocusEvent* event) {
  CustomControl::focusOutEvent(event);
  focusFrame_->hide();
}

void GraphControl::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Window));
  if (bordered_) {
    painter.setPen(QPen(Qt::black, 1));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

void GraphControl::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) pressed_ = true;
}

void GraphControl::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !pressed_) return;
  pressed_ = false;
  if (rect().contains(event->position().toPoint())) RaiseEvent(kEventClick);
}

}  // namespace kelvora

// The meta-object code in this file, not in the layer's common one: the program links the
// layer without this file (it is in the module of printing and graphs).
#include <moc_GraphControl.cpp>
