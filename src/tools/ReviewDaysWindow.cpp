/*
 * Shows the day files of one folder over a chosen period as a table, totals, notes and a graph.
 * New files from the reader, another period and changed units all lead to Rebuild(), which makes a
 * fresh DayReview and passes it to the model, the totals, the graph and the status line. The model
 * keeps only a pointer to the window's review_, so it has to let go before review_ is replaced or
 * destroyed. building_ holds rebuilding back while several date fields are set together. The
 * choices are saved when the dialog is done.
 */
#include "tools/ReviewDaysWindow.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFileDialog>
#include <QFont>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>
#include <limits>

#include "base/NumberText.h"
#include "base/UnicodeText.h"
#include "controls/TrendGraph.h"
#include "framework/Accessibility.h"
#include "framework/DialogKeys.h"
#include "framework/Settings.h"
#include "framework/Texts.h"
#include "printout/ReviewReport.h"
#include "tools/TrendWindowParts.h"
#include "view/FatPicture.h"
#include "view/ReportModule.h"
#include "view/ReviewPrintInput.h"

namespace kelvora {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono;

const char* const kHelpPage = "review.html";

QString Text(const std::string& text) { return QString::fromStdString(text); }

// Only exactly 1 takes the singular, so an empty average reads "0 days".
QString DaysText(std::size_t days) {
  return (days == 1 ? TrText("%1 day") : TrText("%1 days")).arg(days);
}

// The column headers, as the printed review has them.
// clang-format off: one header a line.
const char* const kHeaders[ReviewTableModel::kColumnCount] = {
    N_("Date"),
    N_("File"),
    N_("Entries"),
    // TRANSLATORS: a header of the review's table, as those below it; "\n" breaks its line.
    N_("Weighed\n(lbs.)"),
    N_("Weight\n(g)"),
    N_("Calories"),
    N_("Protein\n(g)"),
    N_("Carbohydrate\n(g)"),
    N_("Fat\n(g)"),
    N_("From fat\n(%)"),
    N_("Note"),
};
// clang-format on
// TRANSLATORS: the header of the logged weights in metric units, as "Weighed\n(lbs.)".
const char* const kWeighedMetricHeader = N_("Weighed\n(kg)");
// Only the logged weight's header depends on the units; the others read the same in both systems.
QString Header(int column, UnitSystem units = UnitSystem::Us) {
  if (column == ReviewTableModel::kWeighed && units == UnitSystem::Metric)
    return TrText(kWeighedMetricHeader);
  return TrText(kHeaders[column]);
}
// The same headers read as one line.
QString SpokenHeader(int column, UnitSystem units = UnitSystem::Us) {
  return Header(column, units).replace(u'\n', u' ');
}

// The columns of the totals: the table's from the entries to the share from fat, but the
// logged weight.
constexpr int kSummaryColumns[] = {ReviewTableModel::kEntries,      ReviewTableModel::kWeight,
                                   ReviewTableModel::kCalories,     ReviewTableModel::kProtein,
                                   ReviewTableModel::kCarbohydrate, ReviewTableModel::kFat,
                                   ReviewTableModel::kFromFat};
// Turns a column of the totals into the table's column: 0 gives kEntries and 6 gives kFromFat. The
// list must agree with the seven columns the constructor gives summary_ and with the order in
// which ShowSummary() fills them.
int SummaryColumn(int c) { return kSummaryColumns[c]; }

// A number of a column of the table or of the totals as screen readers say it, with what it
// is: a row is read cell after cell without the headers ("614 calories", "9 grams of protein").
QString SpokenValue(int column, const QString& number, UnitSystem units = UnitSystem::Us) {
  using Model = ReviewTableModel;
  const bool one = number == u"1";
  const bool us = units == UnitSystem::Us;
  const char* text = nullptr;
  switch (column) {
    // TRANSLATORS: a number of the review as screen readers say it; %1 is the number.
    case Model::kEntries:
      text = one ? N_("%1 entry") : N_("%1 entries");
      break;
    case Model::kWeighed:
      text = us ? N_("weighed %1 lbs.") : N_("weighed %1 kg");
      break;
    case Model::kWeight:
      text = one ? N_("%1 gram") : N_("%1 grams");
      break;
    case Model::kCalories:
      text = N_("%1 calories");
      break;
    case Model::kProtein:
      text = one ? N_("%1 gram of protein") : N_("%1 grams of protein");
      break;
    case Model::kCarbohydrate:
      text = one ? N_("%1 gram of carbohydrate") : N_("%1 grams of carbohydrate");
      break;
    case Model::kFat:
      text = one ? N_("%1 gram of fat") : N_("%1 grams of fat");
      break;
    // xgettext:no-c-format
    case Model::kFromFat:
      // Only %1 is replaced; the second percent sign stays, so 35 is heard as "35% from fat".
      text = N_("%1% from fat");
      break;
    default:
      // Date, file and note are text already and have no unit to add.
      return number;
  }
  return TrText(text).arg(number);
}

}  // namespace

// The table.

ReviewTableModel::ReviewTableModel(QObject* parent)
    : QAbstractTableModel(parent), mark_(DrawFatPicture(true, false)) {}

// Keeps the pointer and copies nothing, so the review must outlive its stay in the model; null
// empties the table. The reset makes the indexes held by views invalid, which is why Rebuild()
// notes the current row beforehand and looks it up again.
void ReviewTableModel::SetReview(const DayReview* review, UnitSystem units) {
  beginResetModel();
  review_ = review;
  units_ = units;
  endResetModel();
}

int ReviewTableModel::rowCount(const QModelIndex& parent) const {
  // A valid parent is a cell, and cells of this flat table have no children. Without a review
  // there are no rows, but columnCount() still gives the columns, so the headers stay.
  return parent.isValid() || review_ == nullptr ? 0 : static_cast<int>(review_->rows.size());
}

int ReviewTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumnCount;
}

QVariant ReviewTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // Vertical headers and sections out of range go to the base class; this also keeps the index
  // into kHeaders within its bounds.
  if (orientation != Qt::Horizontal || section < 0 || section >= kColumnCount)
    return QAbstractTableModel::headerData(section, orientation, role);
  if (role == Qt::DisplayRole) return Header(section, units_);
  if (role == Qt::AccessibleTextRole) return SpokenHeader(section, units_);
  if (role == Qt::ToolTipRole && section == kFromFat)
    return TrText("The share of the day's calories that comes from fat");
  if (role == Qt::ToolTipRole && section == kWeighed)
    return TrText("Your weight of that day, from the weight log");
  return {};
}

QVariant ReviewTableModel::data(const QModelIndex& index, int role) const {
  if (review_ == nullptr || !index.isValid() || index.row() >= rowCount()) return {};
  const ReviewRow& row = review_->rows[static_cast<std::size_t>(index.row())];
  const int column = index.column();
  // A row that does not count still shows its date, file and note, and a logged weight if there is
  // one; its entries, nutrients and fat share stay empty.
  const bool counted = row.Counted();
  // Answered for every column, so a caller can find the file from whichever cell is current.
  if (role == kPathRole) return FromFsPath(row.path);
  if (role == Qt::TextAlignmentRole)
    return column == kDate || column == kFile || column == kNote
               ? QVariant(int(Qt::AlignLeft | Qt::AlignVCenter))
               : QVariant(int(Qt::AlignRight | Qt::AlignVCenter));
  // Italics mark a date that was not taken from the file's name.
  if (role == Qt::FontRole && column == kDate && row.dateSource != DateSource::FileName) {
    QFont italic;
    italic.setItalic(true);
    return italic;
  }
  // Shared by the picture, its tooltip and the spoken text, so the three always agree on which
  // days are above the fat level.
  const bool marked = counted && row.aboveFatLevel;
  if (role == Qt::DecorationRole && column == kFromFat && marked) return mark_;
  // The hints of the date and of the fat share come first; elsewhere a row that does not count
  // explains itself with its note.
  if (role == Qt::ToolTipRole) {
    if (column == kDate && row.dateSource == DateSource::Modified)
      return TrText("The day the file was last changed: its name holds no date");
    if (column == kFromFat && marked) return FatLevelText(true);
    if (!counted) return Text(RowNote(row, TextFor::User));
    return {};
  }
  // Takes a place in kNutrients, which callers get as column - kWeight. That works only while the
  // columns from kWeight to kFat are adjacent and in the order of kNutrients: protein is two
  // columns after the weight, so it reads kNutrients[2].
  const auto value = [&](int nutrient) -> std::optional<std::int32_t> {
    if (!counted) return std::nullopt;
    return row.values[kNutrients[nutrient]];
  };
  // Sorting uses numbers where the display has text; as text, "1200" would come before "300".
  if (role == kSortRole) {
    // Rows that do not count sort below every number.
    const auto number = [](std::optional<std::int64_t> n) {
      return QVariant::fromValue<qlonglong>(n ? *n : -1);
    };
    switch (column) {
      case kDate:
        // Days since the epoch, so dates sort as numbers. A row without a date gets the largest
        // value and comes last in ascending order.
        return row.date ? QVariant::fromValue<qlonglong>(row.date->time_since_epoch().count())
                        : QVariant::fromValue<qlonglong>(std::numeric_limits<qlonglong>::max());
      case kFile:
        return QString::fromStdString(TextAsUtf8(row.path.filename().native()));
      case kEntries:
        return number(counted ? std::optional<std::int64_t>(row.entries) : std::nullopt);
      case kWeighed:
        // Does not ask for counted: the weight comes from the weight log, not from the day file. A
        // day without one sorts as -1.
        return number(row.loggedWeight);
      case kFromFat:
        return number(counted ? std::optional<std::int64_t>(row.fatPercent) : std::nullopt);
      case kNote:
        return Text(RowNote(row, TextFor::User));
      default:
        // Leaves the five nutrient columns, from kWeight to kFat.
        return number(value(column - kWeight));
    }
  }
  // From here on the shown and the spoken text are built side by side, so that they differ only in
  // the words added for screen readers.
  if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
  const bool spoken = role == Qt::AccessibleTextRole;
  switch (column) {
    case kDate:
      // Heard where the italics are seen.
      if (spoken && row.date && row.dateSource == DateSource::Modified)
        // TRANSLATORS: a date of the review as screen readers say it, for a file whose name holds
        // none; %1 is the date.
        return TrText("%1, the day the file was last changed").arg(Text(DateText(*row.date)));
      return row.date ? Text(DateText(*row.date)) : TrText("no date");
    case kFile:
      return QString::fromStdString(TextAsUtf8(row.path.filename().native()));
    case kEntries:
      if (!counted) return QString();
      return spoken ? SpokenValue(column, QString::number(row.entries))
                    : QString::number(row.entries);
    case kWeighed: {
      if (!row.loggedWeight) return QString();
      const QString weight = Text(WeightText(units_, *row.loggedWeight));
      return spoken ? SpokenValue(column, weight, units_) : weight;
    }
    case kFromFat: {
      if (!counted) return QString();
      const QString percent = QString::number(row.fatPercent);
      // Heard where the picture is seen.
      if (spoken && marked)
        return SpokenValue(column, percent) + QStringLiteral(", ") + FatLevelText(true);
      return spoken ? SpokenValue(column, percent) : percent;
    }
    case kNote:
      return Text(RowNote(row, TextFor::User));
    // The nutrient columns again; an empty value means that the row does not count, and its cell
    // stays blank instead of showing 0.
    default: {
      const std::optional<std::int32_t> v = value(column - kWeight);
      if (!v) return QString();
      return spoken ? SpokenValue(column, Text(LongText(*v))) : Text(LongText(*v));
    }
  }
}

// The graphs.

TrendData ReviewTrendData(const DayReview& review) {
  TrendData data;
  data.title = TrText("Calories a day and the share from fat");
  data.leftAxis = TrText("Calories");
  // xgettext:no-c-format
  data.rightAxis = TrText("% from fat");
  data.rightAxisLeast = 100;
  // Without a period the graph gets its title and axis names but no series.
  if (!review.period) return data;
  data.first = review.period->first;
  // The number of days is taken from the trend itself, so it equals the number of values that the
  // loop below gives each series.
  data.days = static_cast<int>(review.trend.size());
  TrendSeries calories{TrText("Calories"), TrendSeries::Kind::Bars, false, 0, {}, {}};
  TrendSeries moving{MovingAverageName(), TrendSeries::Kind::Line, false, 0, {}, {}};
  TrendSeries average{
      TrText("Average per day with entries"), TrendSeries::Kind::DashedLine, false, 0, {}, {}};
  TrendSeries fat{TrText("From fat"), TrendSeries::Kind::Line, true, 0, QStringLiteral("%"), {}};
  TrendSeries level{
      TrText("Fat warning level"), TrendSeries::Kind::DashedLine, true, 0, QStringLiteral("%"), {}};
  // With no day that has entries there is nothing to average, so the line is left out instead of
  // being drawn at zero.
  const bool anyDay = review.perDayWithEntries.days > 0;
  // Each pass adds exactly one value to each of the five series, empty where the day has none.
  // That keeps place i of every series on the same day, counted from data.first.
  for (const TrendDay& day : review.trend) {
    calories.values.push_back(day.calories ? std::optional<double>(*day.calories) : std::nullopt);
    moving.values.push_back(day.movingAverage ? std::optional<double>(*day.movingAverage)
                                              : std::nullopt);
    average.values.push_back(
        anyDay ? std::optional<double>(review.perDayWithEntries.values.calories) : std::nullopt);
    fat.values.push_back(day.fatPercent ? std::optional<double>(*day.fatPercent) : std::nullopt);
    // The same number for each day, which draws the warning level as a level line across the
    // period.
    level.values.push_back(review.fatWarningPercent);
  }
  data.series = {std::move(calories), std::move(moving), std::move(average), std::move(fat),
                 std::move(level)};
  return data;
}

// The window.

ReviewDaysWindow::ReviewDaysWindow(ReviewDaysSetup setup, QWidget* parent)
    : QDialog(parent),
      setup_(std::move(setup)),
      reader_(new DayFolderReader(setup_.foods, this, setup_.sendsEvents)),
      model_(new ReviewTableModel(this)),
      sorted_(new QSortFilterProxyModel(this)),
      folderEdit_(new QLineEdit(this)),
      periodKind_(new QComboBox(this)),
      month_(new QDateEdit(this)),
      from_(new QDateEdit(this)),
      to_(new QDateEdit(this)),
      progress_(new QProgressBar(this)),
      status_(new QLabel(this)),
      table_(new CellsSpokenWithFocus<QTableView>(this)),
      summary_(new CellsSpokenWithFocus<QTableWidget>(3, 7, this)),
      notes_(new QLabel(this)),
      open_(new QPushButton(TrText("&Open Day"), this)) {
  setObjectName(QStringLiteral("reviewDays"));
  setWindowTitle(TrText("Review of Days"));
  setProperty("helpTopic", QString::fromLatin1(kHelpPage));
  setSizeGripEnabled(true);
  setWindowFlag(Qt::WindowMaximizeButtonHint);

  // The folder and the period.
  auto* choices = new QGridLayout();
  auto* folderLabel = new QLabel(TrText("&Folder:"), this);
  folderLabel->setBuddy(folderEdit_);
  folderEdit_->setAccessibleName(TrText("Folder"));
  auto* browse = new QPushButton(TrText("&Browse…"), this);
  choices->addWidget(folderLabel, 0, 0);
  choices->addWidget(folderEdit_, 0, 1, 1, 6);
  choices->addWidget(browse, 0, 7);
  auto* periodLabel = new QLabel(TrText("&Period:"), this);
  periodLabel->setBuddy(periodKind_);
  periodKind_->addItems({TrText("The last 7 days"), TrText("The last 30 days"), TrText("A month"),
                         TrText("From a date to a date")});
  auto* monthLabel = new QLabel(TrText("&Month:"), this);
  monthLabel->setBuddy(month_);
  month_->setDisplayFormat(QStringLiteral("MMMM yyyy"));
  auto* fromLabel = new QLabel(TrText("F&rom:"), this);
  fromLabel->setBuddy(from_);
  auto* toLabel = new QLabel(TrText("&To:"), this);
  toLabel->setBuddy(to_);
  for (QDateEdit* edit : {from_, to_}) {
    edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    edit->setCalendarPopup(true);
  }
  month_->setAccessibleName(TrText("Month"));
  from_->setAccessibleName(TrText("From"));
  to_->setAccessibleName(TrText("To"));
  for (QDateEdit* edit : {month_, from_, to_}) TakeDayDates(edit);
  choices->addWidget(periodLabel, 1, 0);
  choices->addWidget(periodKind_, 1, 1);
  choices->addWidget(monthLabel, 1, 2);
  choices->addWidget(month_, 1, 3);
  choices->addWidget(fromLabel, 1, 4);
  choices->addWidget(from_, 1, 5);
  choices->addWidget(toLabel, 1, 6);
  choices->addWidget(to_, 1, 7);
  choices->setColumnStretch(1, 1);

  progress_->setAccessibleName(TrText("Reading the days"));
  progress_->hide();
  status_->setWordWrap(true);

  // The table of days.
  sorted_->setSourceModel(model_);
  sorted_->setSortRole(ReviewTableModel::kSortRole);
  // The view works on the sorting proxy, so rows taken from table_ are sorted rows and not places
  // in review_.rows. The code therefore goes by kPathRole, which the proxy passes through.
  table_->setModel(sorted_);
  table_->setObjectName(QStringLiteral("reviewTable"));
  table_->setAccessibleName(TrText("Days of the period"));
  table_->setSortingEnabled(true);
  table_->sortByColumn(ReviewTableModel::kDate, Qt::AscendingOrder);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Tab moves on to the next control instead of from cell to cell, which would hold keyboard users
  // in the table.
  table_->setTabKeyNavigation(false);
  table_->verticalHeader()->hide();
  table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  table_->horizontalHeader()->setStretchLastSection(true);
  table_->horizontalHeader()->setSectionsClickable(true);
  table_->setWordWrap(false);

  // The totals and averages.
  summary_->setObjectName(QStringLiteral("reviewSummary"));
  summary_->setAccessibleName(TrText("Totals and averages"));
  // These headers are made once and need no units: the logged weight, the only header that changes
  // with them, is not among the totals.
  for (int c = 0; c < summary_->columnCount(); ++c) {
    auto* item = new QTableWidgetItem(Header(SummaryColumn(c)));
    item->setData(Qt::AccessibleTextRole, SpokenHeader(SummaryColumn(c)));
    summary_->setHorizontalHeaderItem(c, item);
  }
  summary_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  summary_->setTabKeyNavigation(false);
  summary_->setSelectionMode(QAbstractItemView::SingleSelection);
  summary_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  summary_->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  // No scroll bars are needed because ShowSummary() fixes the height to that of the header and all
  // rows.
  summary_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  summary_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  notes_->setWordWrap(true);

  // graph_ is filled in through the pointer and can stay null; the widget returned is laid out in
  // either case, and Rebuild() checks graph_ before it uses it.
  QWidget* graphWidget = MakeTrendGraph(setup_.printouts, this, &graph_);
  graphWidget->setObjectName(QStringLiteral("reviewGraph"));
  graphWidget->setAccessibleName(TrText("Trend of the calories"));

  // The buttons; none takes Enter, which opens the day of the row in the table.
  auto* preview = new QPushButton(TrText("Print Pre&view"), this);
  auto* print = new QPushButton(TrText("Pri&nt…"), this);
  auto* help = new QPushButton(TrText("&Help"), this);
  auto* close = new QPushButton(TrText("&Close"), this);
  auto* buttons = new QHBoxLayout();
  buttons->addWidget(open_);
  buttons->addStretch(1);
  for (QPushButton* button : {preview, print, help, close}) buttons->addWidget(button);
  for (QPushButton* button : {browse, open_, preview, print, help, close}) {
    // Push buttons in a dialog are auto-default unless told otherwise, and one of them would then
    // answer Enter.
    button->setAutoDefault(false);
    button->setDefault(false);
  }

  auto* lower = new QWidget(this);
  auto* lowerLayout = new QVBoxLayout(lower);
  lowerLayout->setContentsMargins(0, 0, 0, 0);
  lowerLayout->addWidget(summary_);
  lowerLayout->addWidget(notes_);
  lowerLayout->addWidget(graphWidget, 1);
  auto* split = new QSplitter(Qt::Vertical, this);
  split->addWidget(table_);
  split->addWidget(lower);
  split->setStretchFactor(0, 3);
  split->setStretchFactor(1, 4);
  split->setChildrenCollapsible(false);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(choices);
  layout->addWidget(progress_);
  layout->addWidget(status_);
  layout->addWidget(split, 1);
  layout->addLayout(buttons);

  {
    QWidget* const order[] = {folderEdit_, browse,      periodKind_, month_,  from_, to_,  table_,
                              summary_,    graphWidget, open_,       preview, print, help, close};
    // Links neighbours from first to last, so that each pair extends the chain made so far. The
    // order follows the array and not the order in which the widgets were created.
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
  }

  SpeakChoices(periodKind_);
  for (QWidget* box : std::initializer_list<QWidget*>{folderEdit_, month_, from_, to_})
    UnselectQuietlyOnLeaving(box);
  for (QDateEdit* edit : {month_, from_, to_}) SpeakDateSteps(edit);
  PressFocusedButtonsOnEnter(this);

  connect(browse, &QPushButton::clicked, this, &ReviewDaysWindow::ChooseFolder);
  // A typed folder is read only on Enter, not at each keystroke, when it would be half a path.
  connect(folderEdit_, &QLineEdit::returnPressed, this,
          [this] { SetFolder(ToFsPath(folderEdit_->text())); });
  connect(periodKind_, &QComboBox::currentIndexChanged, this, &ReviewDaysWindow::PeriodKindChanged);
  for (QDateEdit* edit : {month_, from_, to_})
    connect(edit, &QDateEdit::dateChanged, this, [this] {
      // Setting dates from code also fires this signal; building_ keeps that from rebuilding once
      // for each field.
      if (!building_) Rebuild();
    });
  connect(table_, &QTableView::activated, this, [this] { OpenSelectedDay(); });
  connect(open_, &QPushButton::clicked, this, &ReviewDaysWindow::OpenSelectedDay);
  connect(preview, &QPushButton::clicked, this, [this] { Print(true); });
  connect(print, &QPushButton::clicked, this, [this] { Print(false); });
  connect(help, &QPushButton::clicked, this, [this] {
    // As F1 would: the accelerator of help is the program's.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    // sendEvent() handles the event before it returns, so an event on the stack is enough here.
    QCoreApplication::sendEvent(table_, &press);
  });
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  connect(reader_, &DayFolderReader::progress, this, [this](int done, int total) {
    // A range of 0 to 0 would turn the bar into a busy indicator, so the upper end is at least 1;
    // with no files the bar is hidden anyway.
    progress_->setRange(0, std::max(total, 1));
    progress_->setValue(done);
    progress_->setVisible(total > 0);
    // Comes after the bar is set, because StatusText() reads the file numbers and the visibility
    // from it.
    status_->setText(StatusText());
  });
  connect(reader_, &DayFolderReader::filesChanged, this, &ReviewDaysWindow::Rebuild);

  // The period as it was left, about today.
  building_ = true;
  const Date today = setup_.today();
  const QDate todayDate = ToQDate(today);
  month_->setDate(todayDate);
  from_->setDate(todayDate.addDays(-30));
  to_->setDate(todayDate);
  if (const auto from =
          ParseDate(ReadTextSetting(InfoOf(Setting::ReviewFrom), setup_.profile).toStdString()))
    from_->setDate(ToQDate(*from));
  if (const auto to =
          ParseDate(ReadTextSetting(InfoOf(Setting::ReviewTo), setup_.profile).toStdString()))
    to_->setDate(ToQDate(*to));
  // Replaces today's month set above with that of the "from" date. SaveSettings() stores the
  // chosen month in the same setting, so this line brings it back.
  month_->setDate(from_->date());
  periodKind_->setCurrentIndex(ReadSetting(Setting::ReviewPeriod, setup_.profile));
  building_ = false;
  // Called directly because setCurrentIndex() signals only a change: a saved index of 0 would
  // equal the one the box already has, and the date fields would never be enabled or disabled.
  PeriodKindChanged();

  // The active day's folder, else the one of the last review, else the current one.
  fs::path folder = setup_.activeDayFolder ? setup_.activeDayFolder() : fs::path();
  if (folder.empty())
    folder = ToFsPath(ReadTextSetting(InfoOf(Setting::ReviewFolder), setup_.profile));
  std::error_code ignored;
  // With an error code current_path() does not throw; on failure folder simply stays empty.
  if (folder.empty()) folder = fs::current_path(ignored);
  SetFolder(folder);

  const QRect screen = screenGeometry();
  // At most nine tenths of the screen: on one 1920 wide the window is 1100, on one 1024 wide it is
  // 921.
  resize(std::min(1100, screen.width() * 9 / 10), std::min(800, screen.height() * 9 / 10));
  table_->setFocus();
}

// The model is a child object and is deleted only by the base class, after review_ is gone. Taking
// the review away first keeps the model and the views from reading it in between.
ReviewDaysWindow::~ReviewDaysWindow() { model_->SetReview(nullptr); }

QRect ReviewDaysWindow::screenGeometry() const {
  return screen() != nullptr ? screen()->availableGeometry() : QRect(0, 0, 1024, 768);
}

void ReviewDaysWindow::SetFolder(const fs::path& folder) {
  // The field comes first because StatusText() takes the folder's name from it.
  folderEdit_->setText(FromFsPath(folder));
  reader_->SetFolder(folder);
  status_->setText(StatusText());
}

void ReviewDaysWindow::ChooseFolder() {
  const QString chosen =
      QFileDialog::getExistingDirectory(this, TrText("Folder of Days"), folderEdit_->text());
  // A cancelled dialog gives an empty string and leaves the folder as it is.
  if (!chosen.isEmpty()) SetFolder(ToFsPath(chosen));
}

std::optional<Period> ReviewDaysWindow::ChosenPeriod() const {
  const Date today = setup_.today();
  // The index is cast straight to the enum, so the items added in the constructor must stay in the
  // order of ReviewPeriodKind. An index that matches no kind, such as -1 for no choice, gives no
  // period.
  switch (static_cast<ReviewPeriodKind>(periodKind_->currentIndex())) {
    case ReviewPeriodKind::LastWeek:
      return LastDays(7, today);
    case ReviewPeriodKind::LastMonth:
      return LastDays(30, today);
    case ReviewPeriodKind::Month: {
      const QDate m = month_->date();
      // Only the year and the month are used; the day that month_ carries along does not matter.
      return MonthPeriod(year(m.year()) / month(unsigned(m.month())));
    }
    case ReviewPeriodKind::Range:
      return PeriodBetween(FromQDate(from_->date()), FromQDate(to_->date()));
  }
  return std::nullopt;
}

// Sets all the fields under building_ and rebuilds once at the end. The dates are optional;
// without them the fields keep what they hold and only the kind changes.
void ReviewDaysWindow::SetPeriod(ReviewPeriodKind kind, std::optional<Period> dates) {
  building_ = true;
  if (dates) {
    from_->setDate(ToQDate(dates->first));
    to_->setDate(ToQDate(dates->last));
    month_->setDate(ToQDate(dates->first));
  }
  // If this changes the index, PeriodKindChanged() already runs here, but without a rebuild; the
  // call below then does the one that counts.
  periodKind_->setCurrentIndex(static_cast<int>(kind));
  building_ = false;
  PeriodKindChanged();
}

void ReviewDaysWindow::PeriodKindChanged() {
  const auto kind = static_cast<ReviewPeriodKind>(periodKind_->currentIndex());
  month_->setEnabled(kind == ReviewPeriodKind::Month);
  from_->setEnabled(kind == ReviewPeriodKind::Range);
  to_->setEnabled(kind == ReviewPeriodKind::Range);
  if (!building_) Rebuild();
}

// The cases go from the most pressing down: reading, a folder error, a period that cannot be used,
// and last the counts. The counts come from review_, so Rebuild() asks for this text only after it
// has replaced review_.
QString ReviewDaysWindow::StatusText() const {
  const QString folder = folderEdit_->text();
  if (reader_->IsReading()) {
    // isVisible() is also false while the window itself is not shown, and then the text without
    // numbers is used.
    if (progress_->isVisible())
      // TRANSLATORS: %1 is the folder, %2 the files read so far, %3 all its day files.
      return TrText("Reading the days of %1: %2 of %3 files…")
          .arg(folder)
          .arg(progress_->value())
          .arg(progress_->maximum());
    return TrText("Reading the days of %1…").arg(folder);
  }
  if (reader_->FolderError() != FileError::None)
    return Text(FileErrorMessage(reader_->FolderError(), FileAction::Open, folder.toStdString()));
  const std::optional<Period> period = ChosenPeriod();
  if (!period) return TrText("The period ends before it begins: choose its dates again.");
  // TRANSLATORS: %1 is the day files of the period, %2 those of the folder, %3 the period
  // ("2027-01-01 to 2027-01-31"), %4 its number of days ("31 days").
  QString text = TrText("%1 of %2 day files of the folder, %3 (%4).")
                     .arg(review_.rows.size())
                     .arg(reader_->Files().size())
                     .arg(Text(PeriodText(period, TextFor::User)))
                     .arg(DaysText(static_cast<std::size_t>(period->Days())));
  if (reader_->IsLookedAtRegularly())
    text += u' ' + TrText("The folder is looked at every few seconds for changes.");
  return text;
}

void ReviewDaysWindow::Rebuild() {
  const std::optional<Period> period = ChosenPeriod();
  if (!reader_->IsReading()) progress_->hide();
  // The weight log, the warning level and the units are read anew each time, so a rebuild also
  // picks up changes made to them elsewhere.
  const WeightLog weights = ReadWeightLog(setup_.weightLog).log;
  // The level as the day window takes it from the settings.
  const std::uint16_t level = ReadStoredSetting(Setting::FatWarningPercent, setup_.profile);
  // Until the folder is read, and for a period that ends before it begins, no days.
  const std::vector<ReviewFile> none;
  const std::vector<ReviewFile>& files = period ? reader_->Files() : none;
  const QModelIndex current = table_->currentIndex();
  // The path is remembered and not the row number, since the new review can have other rows in
  // another order.
  const QString currentPath =
      current.isValid() ? current.data(ReviewTableModel::kPathRole).toString() : QString();
  units_ = ReadUnits(setup_.profile);
  // Empties the model before review_ is assigned, because the assignment replaces the rows its
  // pointer leads to. The new review goes in by a second reset.
  model_->SetReview(nullptr);
  review_ = BuildReview(files, period, level, weights);
  model_->SetReview(&review_, units_);
  // Follows the chosen period like the table; without a period there is no rate, and ShowSummary()
  // leaves its note out.
  weightRate_ = period ? WeightTrendOf(weights, *period).ratePerWeek : std::nullopt;
  // The row of the file that was current stays current.
  for (int r = 0; !currentPath.isEmpty() && r < sorted_->rowCount(); ++r) {
    // Of the old index only the column number is still used; its row lost its meaning with the
    // reset.
    const QModelIndex index = sorted_->index(r, current.column());
    if (index.data(ReviewTableModel::kPathRole).toString() == currentPath) {
      table_->setCurrentIndex(index);
      break;
    }
  }
  // The file that was current may have left the period, or there was none; then the first sorted
  // row is taken, so that Open Day has something to open.
  if (!table_->currentIndex().isValid() && sorted_->rowCount() > 0)
    table_->setCurrentIndex(sorted_->index(0, 0));
  open_->setEnabled(sorted_->rowCount() > 0);
  ShowSummary();
  if (graph_ != nullptr) graph_->Show(ReviewTrendData(review_));
  // Last, because the text counts the rows of the new review_.
  status_->setText(StatusText());
}

void ReviewDaysWindow::ShowSummary() {
  const DayReview& r = review_;
  // While the folder is read whole there are no sums yet, not sums of nothing.
  const bool reading = reader_->IsReading();
  // TRANSLATORS: %1 is the number of days the average divides by ("3 days").
  const QString withEntries = TrText("Average per day with entries (%1)");
  // TRANSLATORS: %1 is the number of days the average divides by ("3 days").
  const QString perCalendarDay = TrText("Average per calendar day (%1)");
  // The order of these labels is that of the rows filled below: total, days with entries, calendar
  // days.
  const QString labels[] = {TrText("Total"), withEntries.arg(DaysText(r.perDayWithEntries.days)),
                            perCalendarDay.arg(DaysText(r.perCalendarDay.days))};
  // Each number is heard with what it is, the first of a row with what the row is too.
  const auto put = [&](int row, int column, const QString& text) {
    // Each call makes a new item; setItem() hands it to the table, which deletes the one it had in
    // that cell.
    auto* item = new QTableWidgetItem(reading ? QString() : text);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (!reading) {
      const QString spoken = SpokenValue(SummaryColumn(column), text);
      // For row 0 and 12 entries the first cell is heard as "Total: 12 entries", the next ones
      // without the row's name.
      item->setData(Qt::AccessibleTextRole,
                    column == 0 ? labels[row] + QStringLiteral(": ") + spoken : spoken);
    }
    summary_->setItem(row, column, item);
  };
  // Column 0 takes the entries, columns 1 to 5 the nutrients and column 6 the share from fat, the
  // order of kSummaryColumns.
  const auto fill = [&](int row, std::size_t entries, const std::array<std::int64_t, 5>& values,
                        std::uint16_t fatPercent) {
    put(row, 0, QString::number(entries));
    for (int n = 0; n < kNutrientCount; ++n)
      put(row, 1 + n, QString::number(values[static_cast<std::size_t>(n)]));
    put(row, 6, QString::number(fatPercent));
  };
  // Brings an average into the shape of the totals, in the order of kNutrients, so that fill()
  // serves all three rows.
  const auto valuesOf = [](const ReviewAverage& a) {
    std::array<std::int64_t, 5> values{};
    for (int n = 0; n < kNutrientCount; ++n)
      values[static_cast<std::size_t>(n)] = a.values[kNutrients[n]];
    return values;
  };
  // While reading, the row names leave out the number of days, which is not known yet.
  summary_->setVerticalHeaderLabels(reading ? QStringList{TrText("Total"),
                                                          TrText("Average per day with entries"),
                                                          TrText("Average per calendar day")}
                                            : QStringList(std::begin(labels), std::end(labels)));
  fill(0, r.entries, r.total, r.fatPercent);
  fill(1, r.perDayWithEntries.entries, valuesOf(r.perDayWithEntries),
       r.perDayWithEntries.fatPercent);
  fill(2, r.perCalendarDay.entries, valuesOf(r.perCalendarDay), r.perCalendarDay.fatPercent);
  // The header, the three rows and the frame above and below: with a header of 24, rows of 22 and
  // a frame of 1 that is 24 + 2 + 66 = 92. Measured after the cells are filled, as the rows fit
  // their contents.
  int height = summary_->horizontalHeader()->height() + 2 * summary_->frameWidth();
  for (int row = 0; row < summary_->rowCount(); ++row) height += summary_->rowHeight(row);
  summary_->setFixedHeight(height);

  QStringList notes;
  notes << TrText(
      "A calendar day without a file counts as an empty day in the average per calendar day.");
  if (r.daysNotCounted > 0)
    // TRANSLATORS: %1 is a number of days ("2 days").
    notes << TrText("%1 not counted: a day of two files, or a file that cannot be read.")
                 .arg(DaysText(r.daysNotCounted));
  if (weightRate_)
    notes << WeightRateWords(
        *weightRate_, units_,
        {N_("Weight: steady (the weight log over the period)."),
         N_("Weight: losing %1 lbs. a week (the weight log over the period)."),
         N_("Weight: gaining %1 lbs. a week (the weight log over the period)."),
         // TRANSLATORS: as the pounds' above, %1 the kilograms a week.
         N_("Weight: losing %1 kg a week (the weight log over the period)."),
         N_("Weight: gaining %1 kg a week (the weight log over the period).")});
  notes_->setText(notes.join(QStringLiteral(" ")));
}

void ReviewDaysWindow::OpenSelectedDay() {
  const QModelIndex current = table_->currentIndex();
  // No row is current in an empty table, and openDay may be unset; both end here quietly.
  if (!current.isValid() || !setup_.openDay) return;
  setup_.openDay(ToFsPath(current.data(ReviewTableModel::kPathRole).toString()));
}

void ReviewDaysWindow::Print(bool preview) {
  ReportModule* module = setup_.printouts.Module(this);
  Printouts* printouts = setup_.printouts.Get(this);
  // Either one can be missing when the report module is not available, and then nothing is
  // printed.
  if (module == nullptr || printouts == nullptr) return;
  // Prints the review as it is on screen, with the same rate and units, and does not read the
  // folder again.
  const ReviewPrintInput input{review_, weightRate_, TrText("Review of Days"), units_};
  module->PrintReview(this, input, *printouts, preview);
}

void ReviewDaysWindow::SaveSettings() {
  Profile& profile = setup_.profile;
  WriteTextSetting(InfoOf(Setting::ReviewFolder), folderEdit_->text(), profile);
  WriteSetting(Setting::ReviewPeriod, periodKind_->currentIndex(), profile);
  const auto kind = static_cast<ReviewPeriodKind>(periodKind_->currentIndex());
  // One setting serves two fields: for a month it holds the date of month_, otherwise that of
  // from_. The constructor reads it into from_ and takes the month from there.
  const QDate first = kind == ReviewPeriodKind::Month ? month_->date() : from_->date();
  WriteTextSetting(InfoOf(Setting::ReviewFrom), first.toString(Qt::ISODate), profile);
  WriteTextSetting(InfoOf(Setting::ReviewTo), to_->date().toString(Qt::ISODate), profile);
}

// Accepting, rejecting and closing a visible dialog all come through here, so the settings are
// saved however the window is left.
void ReviewDaysWindow::done(int result) {
  SaveSettings();
  QDialog::done(result);
}

void ReviewDaysWindow::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  // Units can change while another window is active, so they are compared when this one becomes
  // active again. Rebuild() brings units_ up to date, so an activation without a change costs only
  // the comparison.
  if (event->type() == QEvent::ActivationChange && isActiveWindow() &&
      ReadUnits(setup_.profile) != units_)
    Rebuild();
}

}  // namespace kelvora
