// The meal nutrient graph ("Kelvograph"): how the day's amount of one nutrient, chosen in a
// list, is shared among the six meals of a day. The choice is remembered in the settings when
// the dialog closes with OK.
#pragma once

#include <cstdint>

#include "day/DayModel.h"
#include "framework/TemplateDialog.h"

class QComboBox;

namespace kelvora {

class CustomControl;

class CMealGraphDlg : public TemplateDialog {
  Q_OBJECT
 public:
  CMealGraphDlg(const DayModel& day, Profile& profile, QWidget* parent = nullptr);

  // 0 weight .. 4 fat, the position in the list.
  std::int16_t Nutrient() const { return nutrient_; }

 protected:
  void OnInitDialog() override;
  bool OnOk() override;

 private:
  void OnNutrientChanged();
  void SendTitle();
  void SendValues();

  const DayModel& day_;
  Profile& profile_;
  QComboBox* list_ = nullptr;
  CustomControl* graph_ = nullptr;
  std::int16_t nutrient_ = 1;
};

}  // namespace kelvora
