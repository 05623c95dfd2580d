// The fat warning level: the share of calories from fat from which a food is flagged.
#pragma once

#include <cstdint>

#include "framework/TemplateDialog.h"

namespace kelvora {

class DayWindows;

// OK stores the level in the settings and gives it to the day windows.
class CFatWarningDlg : public TemplateDialog {
  Q_OBJECT
 public:
  explicit CFatWarningDlg(DayWindows& windows, QWidget* parent = nullptr);
  std::uint16_t Value() const { return value_; }

 protected:
  void OnInitDialog() override;
  bool OnOk() override;

 private:
  void ShowValue();

  DayWindows& windows_;
  std::uint16_t value_ = 0;
};

}  // namespace kelvora
