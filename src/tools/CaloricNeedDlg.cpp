/*
 * Runs the caloric need dialog. Three spin buttons change age_, weight_ and activity_; after each
 * change the matching text is shown again and ShowResults() works out calories and fat anew from
 * all three. units_ is read once in the constructor and decides the weight's range, text and
 * storage for as long as the dialog lives.
 */
#include "tools/CaloricNeedDlg.h"

#include "base/NumberText.h"
#include "health/CaloricNeed.h"
#include "ids/ControlIds.h"
#include "resources/ToolDialogs.h"
#include "tools/SpinBinding.h"

namespace kelvora {
namespace {

constexpr int kSpinDelay = 50;
const char* const kHelpPage = "caloric.html";

}  // namespace

CCaloricNeedDlg::CCaloricNeedDlg(Profile& profile, QWidget* parent)
    : TemplateDialog(CaloricNeedTemplate(), parent), profile_(profile), units_(ReadUnits(profile)) {
  setProperty("helpTopic", QString::fromLatin1(kHelpPage));
  BindSpin(this, ids::kCtlSpinAge, ids::kCtlAgeText, age_, SettingRange(Setting::CaloricAge),
           [this] {
             ShowValue(ids::kCtlAgeText, age_);
             ShowResults();
           });
  BindSpin(this, ids::kCtlSpinWeight, ids::kCtlWeightText, weight_,
           units_ == UnitSystem::Us ? SettingRange(Setting::CaloricWeight)
                                    : MetricRange(kCaloricWeightKg),
           [this] {
             ShowWeight();
             ShowResults();
           });
  BindSpin(this, ids::kCtlSpinActivity, ids::kCtlActivityText, activity_,
           SettingRange(Setting::CaloricActivity), [this] {
             ShowValue(ids::kCtlActivityText, activity_);
             ShowResults();
           });
}

void CCaloricNeedDlg::OnInitDialog() {
  age_ = ReadSetting(Setting::CaloricAge, profile_);
  ShowValue(ids::kCtlAgeText, age_);
  // A missing key gives the stored default 14, which the range makes 10.
  activity_ = ReadSetting(Setting::CaloricActivity, profile_);
  ShowValue(ids::kCtlActivityText, activity_);
  weight_ = ReadBodySetting(kCaloricWeightInput, units_, profile_);
  ShowWeight();
  ShowUnitLabels(*this, units_);
  // Only now are age, activity and weight all loaded; earlier, the results would be worked out
  // with zeros.
  ShowResults();
  for (int spin : {ids::kCtlSpinWeight, ids::kCtlSpinAge, ids::kCtlSpinActivity})
    SetSpinDelay(this, spin, kSpinDelay);
}

void CCaloricNeedDlg::ShowValue(int id, std::uint16_t value) {
  // IntText() is given a signed 16-bit number, so values up to 32767 show unchanged, while 65535
  // would show as -1.
  SetControlText(id, QString::fromStdString(IntText(static_cast<std::int16_t>(value))));
}

void CCaloricNeedDlg::ShowWeight() {
  SetControlText(ids::kCtlWeightText, QString::fromStdString(BodyWeightText(units_, weight_)));
}

void CCaloricNeedDlg::ShowResults() {
  // Both texts come from one calculation, so the fat grams shown belong to the calories shown.
  const CaloricNeedTexts texts = TextsOf(CaloricNeedOf(units_, age_, weight_, activity_));
  SetControlText(ids::kCtlNeedText, QString::fromStdString(texts.calories));
  SetControlText(ids::kCtlFatIntakeText, QString::fromStdString(texts.fatGrams));
}

bool CCaloricNeedDlg::OnOk() {
  WriteSettings(profile_,
                {{Setting::CaloricAge, age_},
                 {Setting::CaloricWeight, UsValueOf(kCaloricWeightInput, units_, weight_)},
                 {Setting::CaloricActivity, activity_}});
  // Kept besides the pounds written above, so the number of a metric dialog is also stored without
  // conversion.
  if (units_ == UnitSystem::Metric)
    WriteSettings(profile_, {{kCaloricWeightInput.metric, weight_}});
  return true;
}

}  // namespace kelvora
