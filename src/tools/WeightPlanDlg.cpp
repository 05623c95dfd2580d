#include "tools/WeightPlanDlg.h"

#include <QByteArray>
#include <QEvent>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "base/AtomicFile.h"
#include "base/BodyUnits.h"
#include "base/FileError.h"
#include "base/NumberText.h"
#include "day/DayArchive.h"
#include "day/WeightLog.h"
#include "framework/Accessibility.h"
#include "framework/DialogLines.h"
#include "framework/MessageBox.h"
#include "framework/Texts.h"
#include "ids/ControlIds.h"
#include "ids/StringIds.h"
#include "resources/ToolDialogs.h"
#include "tools/SavedDayFiles.h"
#include "tools/SpinBinding.h"
#include "view/ReportModule.h"

namespace kelvora {
namespace {

constexpr int kWeightDelay = 100;
constexpr int kActivityDelay = 150;
constexpr int kDaysDelay = 100;
constexpr int kPathRole = Qt::UserRole;
const char* const kHelpPage = "plan.html";

QListWidgetItem* NewItem(const QString& text, const QByteArray& path) {
  auto* item = new QListWidgetItem(text);
  // The path is kept as raw bytes beside the shown text, so a file name that does not convert
  // cleanly to text can still be opened.
  item->setData(kPathRole, path);
  return item;
}

std::filesystem::path PathOf(const QListWidgetItem* item) {
  return std::filesystem::path(item->data(kPathRole).toByteArray().toStdString());
}

// Gives null when nothing is selected, which the callers take as nothing to do.
QListWidgetItem* SelectedItem(const QListWidget* list) {
  const QList<QListWidgetItem*> selected = list->selectedItems();
  return selected.isEmpty() ? nullptr : selected.front();
}

QString Text(const std::string& text) { return QString::fromStdString(text); }

// A list that gets the focus with no line selected selects its current one: what a screen
// reader says is there is what the buttons then act on.
class SelectsOnFocus : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* list = qobject_cast<QListWidget*>(watched);
    if (event->type() != QEvent::FocusIn || list == nullptr || list->count() == 0) return false;
    if (list->selectedItems().isEmpty())
      list->setCurrentRow(std::max(list->currentRow(), 0), QItemSelectionModel::ClearAndSelect);
    NotifyFocusedPartLater(list, [list] { return list->currentRow(); });
    return false;
  }
};

}  // namespace

// The day totals of the file of item, or nothing after the reader's message when it opens
// but is no saved day. A file that cannot be opened is a day of zeros.
std::optional<NutrientValues> CWeightPlanDlg::ReadDay(const QListWidgetItem* item) {
  FileError error = FileError::None;
  const NutrientValues day = DayFileTotals(foods_, PathOf(item), &error);
  if (error == FileError::None) return day;
  ShowMessage(dialogs_, this, FileErrorText(error, FileAction::Open, item->text(), true),
              MessageButtons::Ok, MessageIcon::Exclamation);
  return std::nullopt;
}

CWeightPlanDlg::CWeightPlanDlg(const FoodBook& foods, ReportModule& reports, Printouts& printouts,
                               Profile& profile, Dialogs& dialogs, QWidget* parent)
    : TemplateDialog(WeightPlanTemplate(), parent),
      units_(ReadUnits(profile)),
      foods_(foods),
      reports_(reports),
      printouts_(printouts),
      profile_(profile),
      dialogs_(dialogs) {
  setProperty("helpTopic", QString::fromLatin1(kHelpPage));
  planList_ = Control<QListWidget>(ids::kCtlPlanList);
  dayFiles_ = Control<QListWidget>(ids::kCtlDayFiles);
  BindSpin(this, ids::kCtlSpinWeight, ids::kCtlCurrentWeightText, weight_,
           units_ == UnitSystem::Us ? SettingRange(Setting::PlanCurrentWeight)
                                    : MetricRange(kPlanWeightKg),
           [this] {
             ShowWeight();
             ShowPlan();
           });
  BindSpin(this, ids::kCtlSpinActivity, ids::kCtlActivityText, activity_,
           SettingRange(Setting::PlanActivityLevel), [this] {
             ShowValue(ids::kCtlActivityText, activity_);
             ShowPlan();
           });
  BindSpin(this, ids::kCtlSpinDays, ids::kCtlDaysText, days_, SettingRange(Setting::PlanDays),
           [this] {
             ShowValue(ids::kCtlDaysText, days_);
             ShowProjectedWeight();
           });
  OnClicked(ids::kCtlAddToPlan, [this] { AddSelected(); });
  OnClicked(ids::kCtlRemoveFromPlan, [this] { RemoveSelected(); });
  OnClicked(ids::kCtlPrintPlan, [this] { OnPrintPlan(); });
  if (dayFiles_ != nullptr)
    connect(dayFiles_, &QListWidget::itemDoubleClicked, this, [this] { AddSelected(); });
  if (planList_ != nullptr)
    connect(planList_, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { ShowDayGraphs(item); });
  auto* selects = new SelectsOnFocus(this);
  for (QListWidget* list : {dayFiles_, planList_})
    if (list != nullptr) list->installEventFilter(selects);
}

void CWeightPlanDlg::OnInitDialog() {
  FillDayFiles();
  weight_ = ReadSetting(Setting::PlanCurrentWeight, profile_);
  // The latest weight of the weight log, where one is logged, as kvtool's plan starts.
  if (const auto logged = LatestWholePounds(ReadWeightLog(DefaultWeightLogPath()).log))
    weight_ = MoveIntoRange(Setting::PlanCurrentWeight, *logged);
  ShowValue(ids::kCtlCurrentWeightText, weight_);
  SetSpinDelay(this, ids::kCtlSpinWeight, kWeightDelay);
  activity_ = ReadSetting(Setting::PlanActivityLevel, profile_);
  ShowValue(ids::kCtlActivityText, activity_);
  SetSpinDelay(this, ids::kCtlSpinActivity, kActivityDelay);
  days_ = ReadSetting(Setting::PlanDays, profile_);
  ShowValue(ids::kCtlDaysText, days_);
  SetSpinDelay(this, ids::kCtlSpinDays, kDaysDelay);
  TakeWeightInUnits();
  ShowPlan();
}

// The weight starts as whole pounds; metric units take them as the kilograms the settings
// keep where those round to them.
void CWeightPlanDlg::TakeWeightInUnits() {
  ShowUnitLabels(*this, units_);
  if (units_ == UnitSystem::Us) return;
  weight_ = MetricBodyValue(kPlanWeightInput, weight_, profile_);
  ShowWeight();
}

void CWeightPlanDlg::FillDayFiles() {
  if (dayFiles_ == nullptr) return;
  // Once: files saved while the plan is open appear the next time. By the names relative to
  // the current folder, as they are read.
  std::vector<std::string> names;
  for (const SavedDayFile& file : SavedDayFiles(std::filesystem::path("."))) {
    dayFiles_->addItem(NewItem(file.text, QByteArray::fromStdString(file.name.native())));
    // The same raw names are gathered for the cleanup below, which is told exactly which days were
    // listed.
    names.push_back(file.name.native());
  }
  // What killed saves of the listed days left beside them.
  RemoveSaveLeftovers(std::filesystem::path("."), names);
}

void CWeightPlanDlg::AddSelected() {
  const QListWidgetItem* file = dayFiles_ != nullptr ? SelectedItem(dayFiles_) : nullptr;
  if (planList_ == nullptr) return;
  if (file == nullptr) {
    Announce(this, LoadText(ids::kStrNoDaySelected));
    return;
  }
  const std::optional<NutrientValues> day = ReadDay(file);
  if (!day) return;  // the list, the sums and the count stay as they were
  const ShownTexts before(this);
  planList_->addItem(NewItem(file->text(), file->data(kPathRole).toByteArray()));
  plan_.Add(*day);
  ShowPlan();
  Announce(this,
           (FormatLoadText(ids::kStrAddedToPlan, file->text()) + u' ' + before.ChangedSentences())
               .trimmed());
}

void CWeightPlanDlg::RemoveSelected() {
  QListWidgetItem* entry = planList_ != nullptr ? SelectedItem(planList_) : nullptr;
  if (entry == nullptr) {
    Announce(this, LoadText(ids::kStrNoPlanEntry));
    return;
  }
  // The plan takes away what the entry brought, not what the file holds now.
  const int row = planList_->row(entry);
  if (!plan_.RemoveAt(static_cast<std::size_t>(row))) return;
  const ShownTexts before(this);
  const QString name = entry->text();
  delete planList_->takeItem(row);
  planList_->clearSelection();
  ShowPlan();
  Announce(this, (FormatLoadText(ids::kStrRemovedFromPlan, name) + u' ' + before.ChangedSentences())
                     .trimmed());
}

void CWeightPlanDlg::ShowDayGraphs(QListWidgetItem* item) {
  if (item == nullptr || !item->isSelected()) return;
  reports_.ShowDayGraphs(item->text(), foods_, dialogs_, this);
}

PlanProjection CWeightPlanDlg::Projection() const {
  return ProjectPlan(plan_, units_, weight_, activity_, days_);
}

void CWeightPlanDlg::ShowValue(int id, std::uint16_t value) {
  // The 16 bits are shown as a signed number: 300 shows as 300, but 65535 would show as -1.
  SetControlText(id, Text(IntText(static_cast<std::int16_t>(value))));
}

void CWeightPlanDlg::ShowWeight() {
  SetControlText(ids::kCtlCurrentWeightText, Text(BodyWeightText(units_, weight_)));
}

void CWeightPlanDlg::ShowPlan() {
  const PlanTexts texts = TextsOf(plan_, Projection());
  SetControlText(ids::kCtlMaintenanceText, Text(texts.maintenance));
  SetControlText(ids::kCtlPlanCountText, Text(texts.entries));
  // Its heading has the count in the middle, which the dialog builder cannot know.
  planList_->setAccessibleName(FormatLoadText(ids::kStrPlanListName, Text(texts.entries)));
  SetControlText(ids::kCtlAverageCaloriesText, Text(texts.averageCalories));
  SetControlText(ids::kCtlAverageFatText, Text(texts.averageFat));
  // An empty plan keeps the word it showed last.
  if (texts.change) SetControlText(ids::kCtlChangeWord, TrText(std::string(*texts.change).c_str()));
  SetControlText(ids::kCtlWeeklyText, Text(texts.weekly));
  SetControlText(ids::kCtlMonthlyText, Text(texts.monthly));
  SetControlText(ids::kCtlQuarterlyText, Text(texts.quarterly));
  SetControlText(ids::kCtlProjectedText, Text(texts.projected));
  if (auto* print = Control<QPushButton>(ids::kCtlPrintPlan)) print->setEnabled(plan_.Count() > 0);
}

void CWeightPlanDlg::ShowProjectedWeight() {
  // Shown for an empty plan too: the current weight, as nothing changes it.
  SetControlText(ids::kCtlProjectedText,
                 Text(ProjectedWeightText(units_, weight_, Projection().balance, days_)));
}

// The entries carry totals read from the files now, while the sums come from plan_, which holds
// the totals read when each day was added.
std::optional<PlanInput> CWeightPlanDlg::PrintInput() {
  std::vector<PlanEntry> entries;
  if (planList_ != nullptr) {
    for (int row = 0; row < planList_->count(); ++row) {
      const QListWidgetItem* item = planList_->item(row);
      const std::optional<NutrientValues> day = ReadDay(item);
      // One day that cannot be used gives up the whole printout rather than leaving a gap in it.
      if (!day) return std::nullopt;
      entries.push_back({item->text().toStdString(), *day});
    }
  }
  return PlanInputOf(std::move(entries), plan_, Projection(), weight_, activity_, days_);
}

void CWeightPlanDlg::OnPrintPlan() {
  if (plan_.Count() == 0) return;
  std::optional<PlanInput> input = PrintInput();
  if (!input) return;
  reports_.PrintPlan(this, *input, printouts_);
}

bool CWeightPlanDlg::OnOk() {
  WriteSettings(profile_,
                {{Setting::PlanCurrentWeight, UsValueOf(kPlanWeightInput, units_, weight_)},
                 {Setting::PlanActivityLevel, activity_},
                 {Setting::PlanDays, days_}});
  if (units_ == UnitSystem::Metric) WriteSettings(profile_, {{kPlanWeightInput.metric, weight_}});
  return true;
}

}  // namespace kelvora
