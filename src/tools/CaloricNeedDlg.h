// Caloric need: the calories needed a day from age, ideal weight and activity level, and the
// suggested fat intake.
#pragma once

#include <cstdint>

#include "base/BodyUnits.h"
#include "framework/TemplateDialog.h"

namespace kelvora {

class CCaloricNeedDlg : public TemplateDialog {
  Q_OBJECT
 public:
  explicit CCaloricNeedDlg(Profile& profile, QWidget* parent = nullptr);

  std::uint16_t Age() const { return age_; }
  // In Units(): pounds, or tenths of a kilogram.
  std::uint16_t Weight() const { return weight_; }
  std::uint16_t Activity() const { return activity_; }
  UnitSystem Units() const { return units_; }

 protected:
  void OnInitDialog() override;
  bool OnOk() override;

 private:
  Profile& profile_;
  void ShowValue(int id, std::uint16_t value);
  void ShowWeight();
  void ShowResults();

  UnitSystem units_;
  std::uint16_t age_ = 0;
  std::uint16_t weight_ = 0;
  std::uint16_t activity_ = 0;
};

}  // namespace kelvora
