// Desirable weight: a recommended weight from height, sex and body frame.
#pragma once

#include <cstdint>

#include "base/BodyUnits.h"
#include "framework/TemplateDialog.h"

namespace kelvora {

class CDesirableWeightDlg : public TemplateDialog {
  Q_OBJECT
 public:
  explicit CDesirableWeightDlg(Profile& profile, QWidget* parent = nullptr);

  // In Units(): inches, or centimetres.
  std::uint16_t Height() const { return height_; }
  std::uint16_t Frame() const { return frame_; }
  std::uint16_t Sex() const { return sex_; }
  UnitSystem Units() const { return units_; }

 protected:
  void OnInitDialog() override;
  bool OnOk() override;

 private:
  Profile& profile_;
  void ShowTexts();

  UnitSystem units_;
  std::uint16_t height_ = 0;
  std::uint16_t frame_ = 0;
  std::uint16_t sex_ = 0;
};

}  // namespace kelvora
