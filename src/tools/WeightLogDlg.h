// Tools > Weight Log: dated weights, one a day at most, added, changed and removed in the
// weight log file (day/WeightLog.h) as kvtool's weight commands change it, and the graph of a
// period's weights with their 7-day average and the rate a week of the fit over the period.
#pragma once

#include <QDialog>
#include <filesystem>
#include <functional>
#include <optional>

#include "day/WeightLog.h"

class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace kelvora {

class Dialogs;
class Profile;
class RunPrintouts;
class TrendGraph;

class WeightLogDlg : public QDialog {
  Q_OBJECT
 public:
  // The periods of the graph, in the order of its list.
  enum class Shown { Last30Days, Last90Days, LastYear, Whole };

  // The log is the file at path, shown and taken in the units of profile; dialogs say what
  // cannot be done; the graph comes from the module of printouts.
  WeightLogDlg(std::filesystem::path path, const Profile& profile, Dialogs& dialogs,
               RunPrintouts& printouts, QWidget* parent = nullptr,
               std::function<Date()> today = Today);

  const WeightLog& Log() const { return log_; }
  // Whether the file can be changed: it holds weight lines only.
  bool IsEditable() const { return editable_; }
  QTableWidget* Table() const { return table_; }
  QDateEdit* DateEdit() const { return date_; }
  // In the units of the profile.
  QDoubleSpinBox* WeightEdit() const { return weight_; }
  TrendGraph* Graph() const { return graph_; }
  QString RateText() const;
  void SetShown(Shown shown);
  // The period the graph shows.
  Period ShownPeriod() const;

  // What the buttons do, with the date and the weight of the fields: false (after a message)
  // when the log is left as it was.
  bool Add();
  bool Change();
  bool Remove();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Reads the file again; says once why it cannot be changed.
  void Load();
  void ShowLog();
  // From the first logged weight to the last, and today; the last 30 days of an empty log.
  Period WholeLog() const;
  void ShowGraph();
  void FillFromRow();
  // The weight of the field as the log keeps it, and a logged weight put in the field.
  std::int32_t FieldTenths() const;
  void SetField(std::int32_t poundTenths);
  // "182 lbs.", "82.6 kg".
  QString WeightWithUnit(std::int32_t poundTenths) const;
  // Takes the lock, reads the file, changes it with edit and saves it. edit gives the refusal
  // to show, or nothing.
  bool Edit(const std::function<std::optional<QString>(WeightLog& log)>& edit);
  // Says to screen readers what an edit did, and the rate when it changed from rateBefore.
  void SayDone(const QString& done, const QString& rateBefore);

  std::filesystem::path path_;
  UnitSystem units_;
  Dialogs& dialogs_;
  std::function<Date()> today_;
  WeightLog log_;
  bool editable_ = true;
  QString problem_;
  QTableWidget* table_;
  QDateEdit* date_;
  QDoubleSpinBox* weight_;
  QComboBox* shown_;
  QLabel* state_;
  QLabel* rate_;
  QPushButton* add_;
  QPushButton* change_;
  QPushButton* remove_;
  TrendGraph* graph_ = nullptr;
};

}  // namespace kelvora
