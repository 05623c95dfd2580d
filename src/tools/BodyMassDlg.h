// Body mass index: the index of weight and height, and a graph that compares it with the
// average, overweight and obese values of the user's sex.
#pragma once

#include <cstdint>

#include "base/BodyUnits.h"
#include "framework/TemplateDialog.h"

namespace kelvora {

class CBodyMassDlg : public TemplateDialog {
  Q_OBJECT
 public:
  explicit CBodyMassDlg(Profile& profile, QWidget* parent = nullptr);

  // In Units(): pounds and inches, or tenths of a kilogram and centimetres.
  std::uint16_t Weight() const { return weight_; }
  std::uint16_t Height() const { return height_; }
  std::uint16_t Sex() const { return sex_; }  // 1 male, 0 female
  float Bmi() const { return bmi_; }
  UnitSystem Units() const { return units_; }

 protected:
  void OnInitDialog() override;
  bool OnOk() override;

 private:
  Profile& profile_;
  void ShowWeight();
  void ShowHeight();
  void ComputeBmi();
  void RefreshGraph();
  void SetUpGraph();

  UnitSystem units_;
  std::uint16_t weight_ = 0;
  std::uint16_t height_ = 0;
  std::uint16_t sex_ = 0;
  float bmi_ = 0;
};

}  // namespace kelvora
