// Units: whether the health tools show and take body weights and heights in US or metric
// units.
#pragma once

#include "base/BodyUnits.h"
#include "framework/TemplateDialog.h"

namespace kelvora {

class DayWindows;

class CUnitsDlg : public TemplateDialog {
  Q_OBJECT
 public:
  explicit CUnitsDlg(Profile& profile, QWidget* parent = nullptr);

  UnitSystem Units() const { return units_; }

 protected:
  void OnInitDialog() override;
  bool OnOk() override;

 private:
  Profile& profile_;
  UnitSystem units_ = UnitSystem::Us;
};

// Options > Units... in every day window.
void RegisterUnitsCommand(DayWindows& windows);

}  // namespace kelvora
