#include "tools/BodyMassDlg.h"

#include <QRadioButton>

#include "base/NumberText.h"
#include "controls/GraphControl.h"
#include "framework/Texts.h"
#include "health/BodyMassIndex.h"
#include "ids/ControlIds.h"
#include "resources/ToolDialogs.h"
#include "tools/SpinBinding.h"

namespace kelvora {
namespace {

constexpr int kSpinDelay = 50;
constexpr std::uint16_t kWeightStep = 5;
const char* const kHelpPage = "bmi.html";

QString Property(const char* name) { return QString::fromLatin1(name); }

}  // namespace

CBodyMassDlg::CBodyMassDlg(Profile& profile, QWidget* parent)
    : TemplateDialog(BodyMassTemplate(), parent), profile_(profile) {
  setProperty("helpTopic", QString::fromLatin1(kHelpPage));
  BindSpin(this, ids::kCtlSpinWeight, ids::kCtlWeightText, weight_,
           SettingRange(Setting::BmiWeight, kWeightStep), [this] {
             ShowWeight();
             ComputeBmi();
           });
  BindSpin(this, ids::kCtlSpinHeight, ids::kCtlHeightText, height_,
           SettingRange(Setting::BmiHeight), [this] {
             ShowHeight();
             ComputeBmi();
           });
  // The index stays; only the comparison values change.
  OnClicked(ids::kCtlMale, [this] {
    sex_ = kBmiMale;
    RefreshGraph();
  });
  OnClicked(ids::kCtlFemale, [this] {
    sex_ = kBmiFemale;
    RefreshGraph();
  });
}

void CBodyMassDlg::OnInitDialog() {
  weight_ = ReadSetting(Setting::BmiWeight, profile_);
  ShowWeight();
  // A missing key gives the stored default 180, which the range makes 85 inches.
  height_ = ReadSetting(Setting::BmiHeight, profile_);
  ShowHeight();
  sex_ = ReadSetting(Setting::BmiSex, profile_);
  if (auto* button = Control<QRadioButton>(sex_ == kBmiMale ? ids::kCtlMale : ids::kCtlFemale))
    button->setChecked(true);
  ComputeBmi();
  SetSpinDelay(this, ids::kCtlSpinWeight, kSpinDelay);
  SetSpinDelay(this, ids::kCtlSpinHeight, kSpinDelay);
  SetUpGraph();
}

void CBodyMassDlg::ShowWeight() {
  SetControlText(ids::kCtlWeightText,
                 QString::fromStdString(IntText(static_cast<std::int16_t>(weight_))));
}

void CBodyMassDlg::ShowHeight() {
  SetControlText(ids::kCtlHeightText, QString::fromStdString(FeetInchesText(height_)));
}

void CBodyMassDlg::ComputeBmi() {
  bmi_ = BodyMassIndex(weight_, height_);
  SetControlText(ids::kCtlBmiText, QString::fromStdString(BmiText(bmi_)));
  RefreshGraph();
}

void CBodyMassDlg::RefreshGraph() {
  CustomControl* graph = FindCustomControl(this, ids::kCtlGraphBmi);
  if (graph == nullptr) return;
  graph->SetProperty(Property(GraphControl::kDataReset), GraphControl::kResetValues);
  for (float value : BmiGraphData(sex_, bmi_))
    graph->SetProperty(Property(GraphControl::kGraphData), static_cast<double>(value));
  graph->SetProperty(Property(GraphControl::kDrawMode), GraphControl::kDrawNow);
}

void CBodyMassDlg::SetUpGraph() {
  CustomControl* graph = FindCustomControl(this, ids::kCtlGraphBmi);
  if (graph == nullptr) return;
  graph->SetProperty(Property(GraphControl::kNumPoints), static_cast<int>(kBmiGraphLabels.size()));
  for (std::string_view label : kBmiGraphLabels)
    graph->SetProperty(Property(GraphControl::kLabelText), TrText(label.data()));
  for (std::string_view legend : kBmiGraphLabels)
    graph->SetProperty(Property(GraphControl::kLegendText), TrText(legend.data()));
  graph->SetProperty(Property(GraphControl::kDrawMode), GraphControl::kDrawNow);
}

bool CBodyMassDlg::OnOk() {
  WriteSettings(
      profile_,
      {{Setting::BmiWeight, weight_}, {Setting::BmiHeight, height_}, {Setting::BmiSex, sex_}});
  return true;
}

}  // namespace kelvora
