/*
 * Runs the desirable weight dialog: height, frame and sex come from two spin buttons and two radio
 * buttons, and every change ends in ShowTexts(), which rebuilds all three texts from the current
 * members. OnInitDialog() loads the members from the profile, and OnOk() stores them there again.
 */
#include "tools/DesirableWeightDlg.h"

#include <QRadioButton>

#include "framework/Texts.h"
#include "health/DesirableWeight.h"
#include "ids/ControlIds.h"
#include "resources/ToolDialogs.h"
#include "tools/SpinBinding.h"

namespace kelvora {
namespace {

constexpr int kSpinDelay = 150;
const char* const kHelpPage = "desirable.html";

}  // namespace

CDesirableWeightDlg::CDesirableWeightDlg(Profile& profile, QWidget* parent)
    : TemplateDialog(DesirableWeightTemplate(), parent),
      profile_(profile),
      units_(ReadUnits(profile)) {
  setProperty("helpTopic", QString::fromLatin1(kHelpPage));
  BindSpin(this, ids::kCtlSpinHeight, ids::kCtlHeightText, height_,
           units_ == UnitSystem::Us ? SettingRange(Setting::DesirableHeight)
                                    : MetricRange(kDesirableHeightCm),
           [this] { ShowTexts(); });
  BindSpin(this, ids::kCtlSpinFrame, ids::kCtlFrameText, frame_,
           SettingRange(Setting::DesirableFrame), [this] { ShowTexts(); });
  // Both handlers set sex_ before ShowTexts(), which reads the member and not the button.
  OnClicked(ids::kCtlMale, [this] {
    sex_ = kDesirableMale;
    ShowTexts();
  });
  OnClicked(ids::kCtlFemale, [this] {
    sex_ = kDesirableFemale;
    ShowTexts();
  });
}

void CDesirableWeightDlg::OnInitDialog() {
  height_ = ReadBodySetting(kDesirableHeightInput, units_, profile_);
  ShowUnitLabels(*this, units_);
  sex_ = ReadSetting(Setting::DesirableSex, profile_);
  if (auto* button =
          Control<QRadioButton>(sex_ == kDesirableMale ? ids::kCtlMale : ids::kCtlFemale))
    button->setChecked(true);
  frame_ = ReadSetting(Setting::DesirableFrame, profile_);
  SetSpinDelay(this, ids::kCtlSpinHeight, kSpinDelay);
  SetSpinDelay(this, ids::kCtlSpinFrame, kSpinDelay);
  // Comes last because the weight depends on height_, sex_ and frame_ together.
  ShowTexts();
}

void CDesirableWeightDlg::ShowTexts() {
  const DesirableWeightTexts texts = DesirableWeightTextsOf(units_, sex_, frame_, height_);
  SetControlText(ids::kCtlHeightText, QString::fromStdString(texts.height));
  // The frame is shown as a word, not as its number, and is the only one of the three texts that
  // is translated here.
  SetControlText(ids::kCtlFrameText, TrText(texts.frame.c_str()));
  SetControlText(ids::kCtlWeightText, QString::fromStdString(texts.weight));
}

bool CDesirableWeightDlg::OnOk() {
  // The height is stored in US units in either case; frame and sex have no units and go in as they
  // are.
  WriteSettings(profile_,
                {{Setting::DesirableHeight, UsValueOf(kDesirableHeightInput, units_, height_)},
                 {Setting::DesirableFrame, frame_},
                 {Setting::DesirableSex, sex_}});
  if (units_ == UnitSystem::Metric)
    WriteSettings(profile_, {{kDesirableHeightInput.metric, height_}});
  return true;
}

}  // namespace kelvora
