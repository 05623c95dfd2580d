#include "settings/SettingsIndex.h"

#include <array>
#include <iterator>

namespace kelvora {
namespace {

using enum Setting;
using enum RangeRule;
constexpr SettingType kInt = SettingType::Integer;
constexpr SettingType kText = SettingType::Text;
constexpr std::uint16_t kAny = 0xFFFF;

struct Row {
  Setting setting;
  SettingInfo info;
};

constexpr Row kRows[] = {
    {RecentFile1, {"Recent File List", "File1", kText, 0, {0, kAny}, AsRead}},
    {RecentFile2, {"Recent File List", "File2", kText, 0, {0, kAny}, AsRead}},
    {RecentFile3, {"Recent File List", "File3", kText, 0, {0, kAny}, AsRead}},
    {RecentFile4, {"Recent File List", "File4", kText, 0, {0, kAny}, AsRead}},
    {PreviewPages, {"Settings", "PreviewPages", kInt, 0, {0, kAny}, AsRead}},
    {FatWarningPercent, {"Fat Warning", "Percent", kInt, 30, {0, 99}, Clamp}},
    {DesirableHeight, {"Recommended Weight", "Height", kInt, 66, kDesirableHeightRange, Clamp}},
    {DesirableFrame, {"Recommended Weight", "Frame", kInt, 1, kFrameRange, Clamp}},
    {DesirableSex, {"Recommended Weight", "Sex", kInt, 0, {0, 1}, NonZeroIsOne}},
    {CaloricAge, {"Caloric Need", "Age", kInt, 40, kCaloricAgeRange, Clamp}},
    {CaloricWeight, {"Caloric Need", "Weight", kInt, 180, kCaloricWeightRange, Clamp}},
    {CaloricActivity, {"Caloric Need", "Activity", kInt, 14, kActivityRange, Clamp}},
    {BmiWeight, {"BMI", "Weight", kInt, 180, kBmiWeightRange, Clamp}},
    {BmiHeight, {"BMI", "Height", kInt, 180, kBmiHeightRange, Clamp}},
    {BmiSex, {"BMI", "Sex", kInt, 1, {0, 1}, NonZeroIsOne}},
    {PlanCurrentWeight,
     {"Weight Control Plan", "Current Weight", kInt, 180, kPlanWeightRange, Clamp}},
    {PlanActivityLevel, {"Weight Control Plan", "Activity Level", kInt, 5, kActivityRange, Clamp}},
    {PlanDays, {"Weight Control Plan", "Days", kInt, 60, kPlanDaysRange, Clamp}},
    {GraphNutrient, {"Kelvograph", "Nutrient", kInt, 1, {0, 4}, OutsideIsDefault}},
    // The review of days: its folder, the kind of period (the last 7 days, the last 30, a
    // month, from a date to a date) and the dates of the last two.
    {ReviewFolder, {"Review of Days", "Folder", kText, 0, {0, kAny}, AsRead}},
    {ReviewPeriod, {"Review of Days", "Period", kInt, 0, {0, 3}, OutsideIsDefault}},
    {ReviewFrom, {"Review of Days", "From", kText, 0, {0, kAny}, AsRead}},
    {ReviewTo, {"Review of Days", "To", kText, 0, {0, kAny}, AsRead}},
    // Print Setup's choice: the printer by its name, or a PDF file; the paper by its name (or
    // its width and height in points), portrait (0) or landscape, the margins in millimetres.
    {PrintSetupPrinter, {"Print Setup", "Printer", kText, 0, {0, kAny}, AsRead}},
    {PrintSetupToFile, {"Print Setup", "To File", kInt, 0, {0, 1}, NonZeroIsOne}},
    {PrintSetupPaper, {"Print Setup", "Paper", kText, 0, {0, kAny}, AsRead}},
    {PrintSetupOrientation, {"Print Setup", "Orientation", kInt, 0, {0, 1}, NonZeroIsOne}},
    {PrintSetupMargins, {"Print Setup", "Margins", kText, 0, {0, kAny}, AsRead}},
};

constexpr bool RowsInEnumOrder() {
  for (std::size_t i = 0; i < std::size(kRows); ++i)
    if (static_cast<std::size_t>(kRows[i].setting) != i) return false;
  return true;
}
static_assert(RowsInEnumOrder(), "the index must follow the order of Setting");

constexpr auto kIndex = [] {
  std::array<SettingInfo, std::size(kRows)> index{};
  for (std::size_t i = 0; i < index.size(); ++i) index[i] = kRows[i].info;
  return index;
}();

static_assert(static_cast<std::size_t>(RecentFile4) - static_cast<std::size_t>(RecentFile1) == 3);

}  // namespace

std::span<const SettingInfo> SettingsIndex() { return kIndex; }

const SettingInfo& InfoOf(Setting setting) { return kIndex[static_cast<std::size_t>(setting)]; }

std::uint16_t MoveIntoRange(const SettingInfo& info, std::uint16_t value) {
  switch (info.rule) {
    case RangeRule::AsRead:
      return value;
    case RangeRule::Clamp:
      return info.range.MoveInto(value);
    case RangeRule::NonZeroIsOne:
      return value != 0 ? 1 : 0;
    case RangeRule::OutsideIsDefault:
      return value < info.range.low || value > info.range.high ? info.defaultValue : value;
  }
  return value;
}

std::uint16_t ReadStoredSetting(const SettingInfo& info, const SettingsFile& file) {
  return file.Int(info.section, info.key, info.defaultValue);
}

std::uint16_t ReadSetting(const SettingInfo& info, const SettingsFile& file) {
  return MoveIntoRange(info, ReadStoredSetting(info, file));
}

bool WriteSetting(const SettingInfo& info, int value, SettingsFile& file) {
  return file.WriteInt(info.section, info.key, value);
}

std::optional<std::string> ReadTextSetting(const SettingInfo& info, const SettingsFile& file) {
  return file.Value(info.section, info.key);
}

bool WriteTextSetting(const SettingInfo& info, std::optional<std::string_view> value,
                      SettingsFile& file) {
  return file.WriteValue(info.section, info.key, value);
}

std::span<const SettingInfo, 4> RecentFileSettings() {
  return std::span<const SettingInfo, 4>(&kIndex[static_cast<std::size_t>(RecentFile1)], 4);
}

}  // namespace kelvora
