// The weight control plan: saved days of the current folder averaged against the calories that
// keep the current weight, projected as pounds lost or gained, and printed.
#pragma once

#include <cstdint>
#include <optional>

#include "food/Foods.h"
#include "framework/TemplateDialog.h"
#include "health/WeightPlan.h"
#include "printout/PlanReport.h"

class QListWidget;
class QListWidgetItem;

namespace kelvora {

class Dialogs;
class ReportModule;
struct Printouts;

class CWeightPlanDlg : public TemplateDialog {
  Q_OBJECT
 public:
  // foods name the codes of the days planned; reports print the plan on printouts and draw a
  // day's graphs; the values are kept in profile; dialogs tell of a day that cannot be read.
  CWeightPlanDlg(const FoodBook& foods, ReportModule& reports, Printouts& printouts,
                 Profile& profile, Dialogs& dialogs, QWidget* parent = nullptr);

  // In Units(): pounds, or tenths of a kilogram.
  std::uint16_t Weight() const { return weight_; }
  std::uint16_t Activity() const { return activity_; }
  std::uint16_t Days() const { return days_; }
  const WeightPlan& Plan() const { return plan_; }
  UnitSystem Units() const { return units_; }

  // What "&Print Plan" prints: the plan's entries with their day totals read from the files
  // again, and the values the dialog shows. Nothing when a file opens but is no saved day any
  // more (the message has been shown then).
  std::optional<PlanInput> PrintInput();

 protected:
  void OnInitDialog() override;
  bool OnOk() override;

 private:
  std::optional<NutrientValues> ReadDay(const QListWidgetItem* item);
  void FillDayFiles();
  void AddSelected();
  void RemoveSelected();
  void ShowDayGraphs(QListWidgetItem* item);
  void OnPrintPlan();
  void ShowValue(int id, std::uint16_t value);
  void ShowWeight();
  void TakeWeightInUnits();
  // The plan's texts and the projection, after any change but one of the days.
  void ShowPlan();
  void ShowProjectedWeight();
  PlanProjection Projection() const;

  UnitSystem units_;
  QListWidget* planList_ = nullptr;
  QListWidget* dayFiles_ = nullptr;
  std::uint16_t weight_ = 0;
  std::uint16_t activity_ = 0;
  std::uint16_t days_ = 0;
  const FoodBook& foods_;
  ReportModule& reports_;
  Printouts& printouts_;
  Profile& profile_;
  Dialogs& dialogs_;
  WeightPlan plan_;
};

}  // namespace kelvora
