#include "tools/WeightLogDlg.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include "base/AtomicFile.h"
#include "base/BodyUnits.h"
#include "controls/TrendGraph.h"
#include "day/DayArchive.h"
#include "framework/Accessibility.h"
#include "framework/DialogKeys.h"
#include "framework/MessageBox.h"
#include "framework/Settings.h"
#include "framework/Texts.h"
#include "tools/TrendWindowParts.h"

namespace kelvora {
namespace {

const char* const kHelpPage = "weightlog.html";
constexpr std::int32_t kDefaultTenths = 1800;  // 180 pounds
constexpr int kAverageDays = 7;
// Of the lines that are no weight lines, the message names this many.
constexpr std::size_t kProblemsNamed = 3;
// Why the log is not changed here.
const char* const kOtherLines =
    // TRANSLATORS: %1 is the weight log's file, %2 its lines that are no weight lines.
    N_("%1 has lines that are no weight lines (%2). "
       "Correct them with an editor; until then the log is not "
       "changed here, so that nothing in it is lost.");

QString Text(const std::string& text) { return QString::fromStdString(text); }

// A weight log's average as screen readers say it.
QString SpokenAverage(UnitSystem units, const QString& average) {
  if (units == UnitSystem::Us)
    // TRANSLATORS: a weight log's average as screen readers say it; %1 is the number of
    // days (7), %2 the weight in pounds.
    return TrText("%1-day average %2 lbs.").arg(kAverageDays).arg(average);
  // TRANSLATORS: as "%1-day average %2 lbs.", %2 the weight in kilograms.
  return TrText("%1-day average %2 kg").arg(kAverageDays).arg(average);
}

}  // namespace

WeightLogDlg::WeightLogDlg(std::filesystem::path path, const Profile& profile, Dialogs& dialogs,
                           RunPrintouts& printouts, QWidget* parent, std::function<Date()> today)
    : QDialog(parent),
      path_(std::move(path)),
      units_(ReadUnits(profile)),
      dialogs_(dialogs),
      today_(std::move(today)),
      table_(new CellsSpokenWithFocus<QTableWidget>(0, 3, this)),
      date_(new QDateEdit(this)),
      weight_(new QDoubleSpinBox(this)),
      shown_(new QComboBox(this)),
      state_(new QLabel(this)),
      rate_(new QLabel(this)),
      add_(new QPushButton(TrText("&Add"), this)),
      change_(new QPushButton(TrText("C&hange"), this)),
      remove_(new QPushButton(TrText("&Remove"), this)) {
  setObjectName(QStringLiteral("weightLog"));
  setWindowTitle(TrText("Weight Log"));
  setProperty("helpTopic", QString::fromLatin1(kHelpPage));
  setSizeGripEnabled(true);

  table_->setObjectName(QStringLiteral("weightTable"));
  table_->setAccessibleName(TrText("Logged weights"));
  const bool us = units_ == UnitSystem::Us;
  table_->setHorizontalHeaderLabels(
      {TrText("Date"), us ? TrText("Weight (lbs.)") : TrText("Weight (kg)"), MovingAverageName()});
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setTabKeyNavigation(false);
  table_->verticalHeader()->hide();
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  table_->horizontalHeader()->setStretchLastSection(true);

  date_->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
  date_->setCalendarPopup(true);
  TakeDayDates(date_);
  // The decimal point in every language, as the log and the rest of the program write it.
  weight_->setLocale(QLocale::c());
  weight_->setDecimals(1);
  weight_->setRange((us ? kLeastWeightTenths : kLeastKilogramTenths) / 10.0,
                    (us ? kMostWeightTenths : kMostKilogramTenths) / 10.0);
  weight_->setSingleStep(0.5);
  weight_->setSuffix(QStringLiteral(" ") + WeightUnitText(units_));
  shown_->addItems({TrText("The last 30 days"), TrText("The last 90 days"), TrText("The last year"),
                    TrText("The whole log")});
  shown_->setAccessibleName(TrText("Period of the graph"));
  state_->setWordWrap(true);
  rate_->setWordWrap(true);

  auto* fields = new QFormLayout();
  auto* dateLabel = new QLabel(TrText("&Date:"), this);
  dateLabel->setBuddy(date_);
  auto* weightLabel = new QLabel(TrText("&Weight:"), this);
  weightLabel->setBuddy(weight_);
  fields->addRow(dateLabel, date_);
  fields->addRow(weightLabel, weight_);
  auto* edits = new QHBoxLayout();
  edits->addWidget(add_);
  edits->addWidget(change_);
  edits->addWidget(remove_);
  edits->addStretch(1);

  auto* left = new QVBoxLayout();
  left->addWidget(table_, 1);
  left->addLayout(fields);
  left->addLayout(edits);

  QWidget* graphWidget = MakeTrendGraph(printouts, this, &graph_);
  graphWidget->setObjectName(QStringLiteral("weightGraph"));
  graphWidget->setAccessibleName(TrText("Graph of your weight"));
  auto* shownLabel = new QLabel(TrText("&Graph of:"), this);
  shownLabel->setBuddy(shown_);
  auto* shownRow = new QHBoxLayout();
  shownRow->addWidget(shownLabel);
  shownRow->addWidget(shown_, 1);
  auto* right = new QVBoxLayout();
  right->addLayout(shownRow);
  right->addWidget(graphWidget, 1);
  right->addWidget(rate_);

  auto* help = new QPushButton(TrText("He&lp"), this);
  auto* close = new QPushButton(TrText("&Close"), this);
  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  buttons->addWidget(help);
  buttons->addWidget(close);
  // Enter in the date or the weight adds the weight (eventFilter); no button takes it.
  for (QPushButton* button : {add_, change_, remove_, help, close}) button->setAutoDefault(false);
  date_->installEventFilter(this);
  weight_->installEventFilter(this);
  PressFocusedButtonsOnEnter(this);
  UnselectQuietlyOnLeaving(date_);
  SpeakDateSteps(date_);
  UnselectQuietlyOnLeaving(weight_);

  auto* columns = new QHBoxLayout();
  columns->addLayout(left, 2);
  columns->addLayout(right, 3);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(columns, 1);
  // Below both columns: the file's name takes more room than the list has.
  layout->addWidget(state_);
  layout->addLayout(buttons);
  {
    QWidget* const order[] = {table_,  date_,  weight_,     add_, change_,
                              remove_, shown_, graphWidget, help, close};
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
  }

  SpeakChoices(shown_);
  connect(add_, &QPushButton::clicked, this, [this] { Add(); });
  connect(change_, &QPushButton::clicked, this, [this] { Change(); });
  connect(remove_, &QPushButton::clicked, this, [this] { Remove(); });
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  connect(help, &QPushButton::clicked, this, [this] {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QCoreApplication::sendEvent(table_, &press);
  });
  connect(table_, &QTableWidget::currentCellChanged, this, [this] { FillFromRow(); });
  connect(shown_, &QComboBox::currentIndexChanged, this, [this] { ShowGraph(); });

  date_->setDate(ToQDate(today_()));
  SetField(kDefaultTenths);
  Load();
  if (const std::optional<LoggedWeight> latest = log_.Latest()) SetField(latest->tenths);
  // Today's date first: the weight to log is today's.
  date_->setDate(ToQDate(today_()));
  resize(900, 520);
  weight_->setFocus();
  weight_->selectAll();
}

bool WeightLogDlg::eventFilter(QObject* watched, QEvent* event) {
  if ((watched == date_ || watched == weight_) && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      if (editable_) {
        Add();
      } else {
        Announce(this, problem_);  // the buttons are off: said why
      }
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void WeightLogDlg::Load() {
  const WeightLogRead read = ReadWeightLog(path_);
  log_ = read.log;
  const QString name = ShortenedPath(FromFsPath(path_));
  problem_.clear();
  if (read.error != FileError::None) {
    problem_ = FileErrorText(read.error, FileAction::Open, name);
  } else if (read.tooLarge) {
    problem_ = TrText("%1 is larger than %2 MB, so it is no weight log.")
                   .arg(name)
                   .arg(kWeightLogLimit / (1024 * 1024));
  } else if (read.problemCount > 0) {
    // The first few: a file of anything but weights would fill the screen and take minutes
    // to hear.
    QStringList lines;
    const std::size_t named = std::min(kProblemsNamed, read.problems.size());
    for (std::size_t i = 0; i < named; ++i)
      // TRANSLATORS: %1 is a line's number in the weight log, %2 what is wrong with it.
      lines << TrText("line %1: %2").arg(read.problems[i].line).arg(Text(read.problems[i].reason));
    if (read.problemCount > named)
      // TRANSLATORS: after the lines named, %1 is how many more have problems.
      lines << TrText("and %1 more").arg(read.problemCount - named);
    problem_ = TrText(kOtherLines).arg(name, lines.join(QStringLiteral("; ")));
  }
  const bool wasEditable = editable_;
  editable_ = problem_.isEmpty();
  for (QPushButton* button : {add_, change_, remove_}) button->setEnabled(editable_);
  // TRANSLATORS: %1 is the weight log's file.
  state_->setText(editable_ ? TrText("Kept in %1.").arg(name) : problem_);
  if (!editable_ && wasEditable)
    ShowMessage(dialogs_, this, problem_, MessageButtons::Ok, MessageIcon::Exclamation);
  ShowLog();
}

void WeightLogDlg::ShowLog() {
  const WeightTrend trend = WeightTrendOf(log_, WholeLog());
  // Filled without the fields following its lines; then the line of the fields' date is the
  // current one, so that the line selected is the one the buttons act on.
  const QSignalBlocker quiet(table_);
  const Date fieldsDate = FromQDate(date_->date());
  int current = -1;
  table_->setRowCount(static_cast<int>(trend.points.size()));
  // The latest first.
  for (std::size_t i = 0; i < trend.points.size(); ++i) {
    const WeightTrendPoint& point = trend.points[trend.points.size() - 1 - i];
    const int row = static_cast<int>(i);
    if (point.date == fieldsDate) current = row;
    const QString texts[] = {Text(DateText(point.date)), Text(WeightText(units_, point.tenths)),
                             QString::number(WeightIn(units_, point.average), 'f', 1)};
    // A line is heard cell after cell, without the headers.
    const QString spoken[] = {texts[0], WeightWithUnit(point.tenths),
                              SpokenAverage(units_, texts[2])};
    for (int column = 0; column < 3; ++column) {
      auto* item = new QTableWidgetItem(texts[column]);
      if (column > 0) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      item->setData(Qt::AccessibleTextRole, spoken[column]);
      table_->setItem(row, column, item);
    }
  }
  if (current >= 0) {
    table_->setCurrentCell(current, std::max(table_->currentColumn(), 0));
  } else {
    table_->setCurrentIndex({});
    table_->clearSelection();
  }
  ShowGraph();
}

Period WeightLogDlg::ShownPeriod() const {
  const Date today = today_();
  switch (static_cast<Shown>(shown_->currentIndex())) {
    case Shown::Last30Days:
      return LastDays(30, today);
    case Shown::Last90Days:
      return LastDays(90, today);
    case Shown::LastYear:
      return LastDays(365, today);
    case Shown::Whole:
      break;
  }
  return WholeLog();
}

Period WeightLogDlg::WholeLog() const {
  const Date today = today_();
  if (log_.empty()) return LastDays(30, today);
  return {std::min(log_.Entries().front().date, today),
          std::max(log_.Entries().back().date, today)};
}

void WeightLogDlg::SetShown(Shown shown) { shown_->setCurrentIndex(static_cast<int>(shown)); }

QString WeightLogDlg::RateText() const { return rate_->text(); }

void WeightLogDlg::ShowGraph() {
  const Period period = ShownPeriod();
  const WeightTrend trend = WeightTrendOf(log_, period);
  rate_->setText(
      trend.ratePerWeek
          ? WeightRateWords(
                *trend.ratePerWeek, units_,
                {N_("Over the period shown you are steady (the line fitted through its weights)."),
                 N_("Over the period shown you are losing %1 lbs. a week (the line fitted "
                    "through its weights)."),
                 N_("Over the period shown you are gaining %1 lbs. a week (the line fitted "
                    "through its weights)."),
                 // TRANSLATORS: as the pounds' above, %1 the kilograms a week.
                 N_("Over the period shown you are losing %1 kg a week (the line fitted "
                    "through its weights)."),
                 N_("Over the period shown you are gaining %1 kg a week (the line fitted "
                    "through its weights).")})
          : TrText("Log two weights or more in the period to see a rate."));
  if (graph_ != nullptr) graph_->Show(WeightTrendData(trend, period, units_));
}

void WeightLogDlg::FillFromRow() {
  const int row = table_->currentRow();
  if (row < 0 || table_->item(row, 0) == nullptr) return;
  if (const auto date = ParseDate(table_->item(row, 0)->text().toStdString()))
    date_->setDate(ToQDate(*date));
  if (const auto tenths = ParseWeight(units_, table_->item(row, 1)->text().toStdString()))
    SetField(*tenths);
}

std::int32_t WeightLogDlg::FieldTenths() const {
  return PoundTenthsOf(units_, NearestTenths(weight_->value()));
}

void WeightLogDlg::SetField(std::int32_t poundTenths) {
  weight_->setValue(TenthsIn(units_, poundTenths) / 10.0);
}

QString WeightLogDlg::WeightWithUnit(std::int32_t poundTenths) const {
  return Text(WeightText(units_, poundTenths)) + u' ' + WeightUnitText(units_);
}

bool WeightLogDlg::Edit(const std::function<std::optional<QString>(WeightLog& log)>& edit) {
  const QString name = FromFsPath(path_);
  const auto fail = [this](const QString& text) {
    ShowMessage(dialogs_, this, text, MessageButtons::Ok, MessageIcon::Exclamation);
    return false;
  };
  // As kvtool changes it: under the lock, from the file as it is now.
  FileLock lock;
  FileError error = MakeWeightLogFolder(path_);
  if (error == FileError::None) error = lock.Acquire(path_, kSaveLockWait);
  if (error != FileError::None) return fail(FileErrorText(error, FileAction::Save, name));
  Load();
  if (!editable_) return false;
  if (const std::optional<QString> refused = edit(log_)) return fail(*refused);
  error = SaveWeightLog(path_, log_);
  lock.Release();
  if (error != FileError::None) {
    Load();
    return fail(FileErrorText(error, FileAction::Save, name));
  }
  ShowLog();
  return true;
}

void WeightLogDlg::SayDone(const QString& done, const QString& rateBefore) {
  Announce(this, rate_->text() == rateBefore ? done : done + u' ' + rate_->text());
}

bool WeightLogDlg::Add() {
  const Date date = FromQDate(date_->date());
  const std::int32_t tenths = FieldTenths();
  const QString rate = rate_->text();
  const bool added = Edit([&](WeightLog& log) -> std::optional<QString> {
    if (log.Add(date, tenths)) return std::nullopt;
    return (units_ == UnitSystem::Us
                // TRANSLATORS: %1 is a date, %2 the weight logged for it.
                ? TrText("%1 has a weight already, %2 lbs. Press Change to change it.")
                // TRANSLATORS: %1 is a date, %2 the weight logged for it in kilograms.
                : TrText("%1 has a weight already, %2 kg. Press Change to change it."))
        .arg(Text(DateText(date)), Text(WeightText(units_, *log.WeightOn(date))));
  });
  if (added)
    SayDone((units_ == UnitSystem::Us
                 // TRANSLATORS: said once a weight is logged; %1 is its date, %2 the weight.
                 ? TrText("%1: %2 lbs. logged.")
                 // TRANSLATORS: as "%1: %2 lbs. logged.", %2 the weight in kilograms.
                 : TrText("%1: %2 kg logged."))
                .arg(Text(DateText(date)), Text(WeightText(units_, tenths))),
            rate);
  return added;
}

bool WeightLogDlg::Change() {
  const Date date = FromQDate(date_->date());
  const std::int32_t tenths = FieldTenths();
  const QString rate = rate_->text();
  const bool changed = Edit([&](WeightLog& log) -> std::optional<QString> {
    if (!log.Remove(date))
      return TrText("No weight is logged for %1. Press Add to log one.").arg(Text(DateText(date)));
    log.Add(date, tenths);
    return std::nullopt;
  });
  if (changed)
    SayDone((units_ == UnitSystem::Us
                 // TRANSLATORS: said once a weight is changed; %1 is its date, %2 the new weight.
                 ? TrText("%1: changed to %2 lbs.")
                 // TRANSLATORS: as "%1: changed to %2 lbs.", %2 the weight in kilograms.
                 : TrText("%1: changed to %2 kg."))
                .arg(Text(DateText(date)), Text(WeightText(units_, tenths))),
            rate);
  return changed;
}

bool WeightLogDlg::Remove() {
  const Date date = FromQDate(date_->date());
  const QString rate = rate_->text();
  const bool removed = Edit([&](WeightLog& log) -> std::optional<QString> {
    if (log.Remove(date)) return std::nullopt;
    return TrText("No weight is logged for %1.").arg(Text(DateText(date)));
  });
  // TRANSLATORS: said once a weight is removed; %1 is its date.
  if (removed) SayDone(TrText("%1: weight removed.").arg(Text(DateText(date))), rate);
  return removed;
}

}  // namespace kelvora
