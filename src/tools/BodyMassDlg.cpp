/*
 * Runs the body mass index dialog: two spin buttons and two sex buttons feed weight_, height_ and
 * sex_, and each change goes straight to the texts and the graph. A new weight or height passes
 * through ComputeBmi(), which ends in RefreshGraph(); a new sex needs only the latter.
 * OnInitDialog() loads the values from the profile before it computes, and OnOk() is the one place
 * that writes them back.
 */
#include "tools/BodyMassDlg.h"

#include <QRadioButton>

#include "base/BodyUnits.h"
#include "base/NumberText.h"
#include "controls/GraphProperties.h"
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
    : TemplateDialog(BodyMassTemplate(), parent), profile_(profile), units_(ReadUnits(profile)) {
  setProperty("helpTopic", QString::fromLatin1(kHelpPage));
  const bool us = units_ == UnitSystem::Us;
  // The callback is given no value and reads weight_, so the member must already hold the new
  // number when it runs. kWeightStep applies to pounds only.
  BindSpin(this, ids::kCtlSpinWeight, ids::kCtlWeightText, weight_,
           us ? SettingRange(Setting::BmiWeight, kWeightStep) : MetricRange(kBmiWeightKg), [this] {
             ShowWeight();
             ComputeBmi();
           });
  BindSpin(this, ids::kCtlSpinHeight, ids::kCtlHeightText, height_,
           us ? SettingRange(Setting::BmiHeight) : MetricRange(kBmiHeightCm), [this] {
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
  weight_ = ReadBodySetting(kBmiWeightInput, units_, profile_);
  ShowWeight();
  ShowUnitLabels(*this, units_);
  // A missing key gives the stored default 180, which the range makes 85 inches.
  height_ = ReadBodySetting(kBmiHeightInput, units_, profile_);
  ShowHeight();
  sex_ = ReadSetting(Setting::BmiSex, profile_);
  if (auto* button = Control<QRadioButton>(sex_ == kBmiMale ? ids::kCtlMale : ids::kCtlFemale))
    button->setChecked(true);
  // Needs weight_, height_ and sex_, so all three are read first. It also sends the graph its
  // values once, before SetUpGraph() adds what stays the same while the dialog is open.
  ComputeBmi();
  SetSpinDelay(this, ids::kCtlSpinWeight, kSpinDelay);
  SetSpinDelay(this, ids::kCtlSpinHeight, kSpinDelay);
  SetUpGraph();
}

void CBodyMassDlg::ShowWeight() {
  SetControlText(ids::kCtlWeightText, QString::fromStdString(BodyWeightText(units_, weight_)));
}

void CBodyMassDlg::ShowHeight() {
  SetControlText(ids::kCtlHeightText, QString::fromStdString(HeightText(units_, height_)));
}

void CBodyMassDlg::ComputeBmi() {
  bmi_ = BodyMassIndex(units_, weight_, height_);
  SetControlText(ids::kCtlBmiText, QString::fromStdString(BmiText(bmi_)));
  RefreshGraph();
}

void CBodyMassDlg::RefreshGraph() {
  CustomControl* graph = FindCustomControl(this, ids::kCtlGraphBmi);
  if (graph == nullptr) return;
  // Each SetProperty() in the loop adds one more value, so the old ones are dropped first, and
  // drawing is asked for only once all are in.
  graph->SetProperty(Property(GraphProperties::kDataReset), GraphProperties::kResetValues);
  for (float value : BmiGraphData(sex_, bmi_))
    graph->SetProperty(Property(GraphProperties::kGraphData), static_cast<double>(value));
  graph->SetProperty(Property(GraphProperties::kDrawMode), GraphProperties::kDrawNow);
}

void CBodyMassDlg::SetUpGraph() {
  CustomControl* graph = FindCustomControl(this, ids::kCtlGraphBmi);
  if (graph == nullptr) return;
  graph->SetProperty(Property(GraphProperties::kNumPoints),
                     static_cast<int>(kBmiGraphLabels.size()));
  // data() is handed on as a C string, so each entry must be nul-terminated, as a whole literal
  // is. The same entries serve as labels and as legends.
  for (std::string_view label : kBmiGraphLabels)
    graph->SetProperty(Property(GraphProperties::kLabelText), TrText(label.data()));
  for (std::string_view legend : kBmiGraphLabels)
    graph->SetProperty(Property(GraphProperties::kLegendText), TrText(legend.data()));
  graph->SetProperty(Property(GraphProperties::kDrawMode), GraphProperties::kDrawNow);
}

bool CBodyMassDlg::OnOk() {
  // The US settings are written in either unit system, converted where needed; a metric dialog
  // stores its own unconverted numbers as well, under the metric keys.
  WriteSettings(profile_, {{Setting::BmiWeight, UsValueOf(kBmiWeightInput, units_, weight_)},
                           {Setting::BmiHeight, UsValueOf(kBmiHeightInput, units_, height_)},
                           {Setting::BmiSex, sex_}});
  if (units_ == UnitSystem::Metric)
    WriteSettings(profile_, {{kBmiWeightInput.metric, weight_}, {kBmiHeightInput.metric, height_}});
  return true;
}

}  // namespace kelvora
