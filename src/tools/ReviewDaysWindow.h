// View > Review Days: the saved days of a folder over a period, a row a day file (sortable by
// each column), the totals and both averages, the trend of the calories and of the share from
// fat, printed and previewed as a paged report. The days are read off the window's thread
// (with a progress bar) and read again when one is saved in the folder.
#pragma once

#include <QAbstractTableModel>
#include <QDialog>
#include <QPixmap>
#include <filesystem>
#include <functional>
#include <optional>

#include "day/DayReview.h"
#include "day/WeightLog.h"
#include "framework/DayFolderReader.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;
class QTableWidget;

namespace kelvora {

class Dialogs;
class Profile;
class RunPrintouts;
class TrendGraph;
struct TrendData;

// The periods the window offers, in the order of its list (and of the setting).
enum class ReviewPeriodKind { LastWeek, LastMonth, Month, Range };

// What the window works with; everything but the functions outlives it.
struct ReviewDaysSetup {
  const FoodBook& foods;
  Profile& profile;
  Dialogs& dialogs;
  RunPrintouts& printouts;
  std::filesystem::path weightLog = DefaultWeightLogPath();
  // Opens a day file in the program.
  std::function<void(const std::filesystem::path& file)> openDay;
  // The folder of the active day's file; empty without one.
  std::function<std::filesystem::path()> activeDayFolder;
  std::function<Date()> today = Today;
  DayFolderReader::EventCheck sendsEvents;  // empty: ask the file system
};

// The rows of a review as a table: one column per value, the fat share marked as the day
// window marks a food above the fat warning level, numbers sorted as numbers.
class ReviewTableModel : public QAbstractTableModel {
 public:
  enum Column {
    kDate,
    kFile,
    kEntries,
    kWeighed,
    kWeight,
    kCalories,
    kProtein,
    kCarbohydrate,
    kFat,
    kFromFat,
    kNote,
    kColumnCount
  };
  // What sorts a column (numbers as numbers), and the file of a row.
  static constexpr int kSortRole = Qt::UserRole;
  static constexpr int kPathRole = Qt::UserRole + 1;

  explicit ReviewTableModel(QObject* parent = nullptr);
  // The logged weights shown in units.
  void SetReview(const DayReview* review, UnitSystem units = UnitSystem::Us);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  const DayReview* review_ = nullptr;
  UnitSystem units_ = UnitSystem::Us;
  QPixmap mark_;
};

// The graph of a review: the calories a day as bars, their 7-day moving average and the
// period's average per day with entries, and the share of calories from fat with the fat
// warning level.
TrendData ReviewTrendData(const DayReview& review);

class ReviewDaysWindow : public QDialog {
  Q_OBJECT
 public:
  explicit ReviewDaysWindow(ReviewDaysSetup setup, QWidget* parent = nullptr);
  ~ReviewDaysWindow() override;

  const DayReview& Review() const { return review_; }
  const std::filesystem::path& Folder() const { return reader_->Folder(); }
  std::optional<Period> ChosenPeriod() const;
  // Reads another folder (and remembers it).
  void SetFolder(const std::filesystem::path& folder);
  void SetPeriod(ReviewPeriodKind kind, std::optional<Period> dates = std::nullopt);

  QTableView* Table() const { return table_; }
  QTableWidget* Summary() const { return summary_; }
  TrendGraph* Graph() const { return graph_; }
  QProgressBar* Progress() const { return progress_; }
  DayFolderReader* Reader() const { return reader_; }
  // What the line under the folder says: reading, the folder's error, what is shown.
  QString StatusText() const;

  // Print and Print Preview.
  void Print(bool preview);
  void OpenSelectedDay();

  void done(int result) override;

 protected:
  // Units chosen meanwhile are shown when the window is active again.
  void changeEvent(QEvent* event) override;

 private:
  void Rebuild();
  void ShowSummary();
  void PeriodKindChanged();
  void ChooseFolder();
  void SaveSettings();
  QRect screenGeometry() const;

  ReviewDaysSetup setup_;
  DayFolderReader* reader_;
  DayReview review_;
  std::optional<double> weightRate_;
  // Of the weights, as the settings had them at the last rebuild.
  UnitSystem units_ = UnitSystem::Us;
  ReviewTableModel* model_;
  QSortFilterProxyModel* sorted_;
  QLineEdit* folderEdit_;
  QComboBox* periodKind_;
  QDateEdit* month_;
  QDateEdit* from_;
  QDateEdit* to_;
  QProgressBar* progress_;
  QLabel* status_;
  QTableView* table_;
  QTableWidget* summary_;
  QLabel* notes_;
  TrendGraph* graph_ = nullptr;
  QPushButton* open_;
  bool building_ = false;
};

}  // namespace kelvora
