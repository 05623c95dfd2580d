/*
 * Ties each setting to its place in the settings file, its type, default and range rule through
 * one compile-time table, and reads and writes values by it. A numeric read parses the stored
 * text, falls back to the default when that fails, and then applies the range rule; a write stores
 * the value as given. Body measures have a US key and a metric key, of which the US one leads: the
 * metric value counts only while it converts to the US value. Nothing is cached here, so each read
 * reflects the file.
 */
#include "settings/SettingsIndex.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "base/AsciiText.h"
#include "base/BodyUnits.h"

namespace kelvora {
namespace {

using enum Setting;
using enum RangeRule;
constexpr SettingType kInt = SettingType::Integer;
constexpr SettingType kText = SettingType::Text;
// Numbers of this type are whole counts of tenths: 816 stands for 81.6.
constexpr SettingType kTenths = SettingType::Tenths;

// The metric keys' defaults: the US defaults converted and moved into the metric range (the
// BMI's height of 180 is 85 inches).
constexpr std::uint16_t MetricWeightDefault(std::uint16_t pounds, const MetricInput& input) {
  // 180 pounds become about 816 tenths of a kilogram, and only then does the metric range apply.
  return input.range.MoveInto(static_cast<std::uint16_t>(KilogramTenthsOfPounds(pounds)));
}
constexpr std::uint16_t MetricHeightDefault(std::uint16_t inches, InputRange us,
                                            const MetricInput& input) {
  // The inches go through the US range before conversion, so that both systems start from the same
  // height: 180 becomes 85 inches and then about 216 cm, where converting 180 directly would give
  // about 457.
  return input.range.MoveInto(static_cast<std::uint16_t>(CentimetresOfInches(us.MoveInto(inches))));
}
constexpr std::uint16_t kAny = 0xFFFF;

// Carries the setting beside its info only so that the order of the rows can be checked at compile
// time.
struct Row {
  Setting setting;
  SettingInfo info;
};

// A row's position is its setting's number, so a new row goes where its enumerator stands. A
// default may lie outside a Clamp range, as the rule is applied to defaults too, but under
// OutsideIsDefault it must lie inside, because it is returned unchecked.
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
    {Units, {"Units", "Metric", kInt, 0, {0, 1}, NonZeroIsOne}},
    {DesirableHeightCm,
     {"Recommended Weight", "Height cm", kInt,
      MetricHeightDefault(66, kDesirableHeightRange, kDesirableHeightCm), kDesirableHeightCm.range,
      Clamp}},
    {CaloricWeightKg,
     {"Caloric Need", "Weight kg", kTenths, MetricWeightDefault(180, kCaloricWeightKg),
      kCaloricWeightKg.range, Clamp}},
    {BmiWeightKg,
     {"BMI", "Weight kg", kTenths, MetricWeightDefault(180, kBmiWeightKg), kBmiWeightKg.range,
      Clamp}},
    {BmiHeightCm,
     {"BMI", "Height cm", kInt, MetricHeightDefault(180, kBmiHeightRange, kBmiHeightCm),
      kBmiHeightCm.range, Clamp}},
    {PlanCurrentWeightKg,
     {"Weight Control Plan", "Current Weight kg", kTenths, MetricWeightDefault(180, kPlanWeightKg),
      kPlanWeightKg.range, Clamp}},
};

// A row out of place would make InfoOf quietly return another setting's key. The loop covers the
// rows, not the enumerators, so a Setting added at the end needs its row added along with it.
constexpr bool RowsInEnumOrder() {
  for (std::size_t i = 0; i < std::size(kRows); ++i)
    if (static_cast<std::size_t>(kRows[i].setting) != i) return false;
  return true;
}
static_assert(RowsInEnumOrder(), "the index must follow the order of Setting");

// Drops the setting from each row, leaving adjacent SettingInfo entries that can be handed out as
// a span.
constexpr auto kIndex = [] {
  std::array<SettingInfo, std::size(kRows)> index{};
  for (std::size_t i = 0; i < index.size(); ++i) index[i] = kRows[i].info;
  return index;
}();

// RecentFileSettings takes four entries in a row starting at RecentFile1, so these settings must
// stay adjacent.
static_assert(static_cast<std::size_t>(RecentFile4) - static_cast<std::size_t>(RecentFile1) == 3);

// A number of the type of info as the file holds it; nothing when missing or not such a
// number.
std::optional<std::uint16_t> StoredNumber(const SettingInfo& info, const SettingsFile& file) {
  // Unlike SettingsFile::Int, this keeps a missing or malformed number apart from a default, which
  // MetricBodyValue depends on. The range rule is not applied here.
  const std::optional<std::string> text = file.Value(info.section, info.key);
  if (!text) return std::nullopt;
  if (info.type == SettingType::Tenths) {
    const auto tenths = TenthsValue(*text, UINT16_MAX);
    if (!tenths || *tenths > UINT16_MAX) return std::nullopt;
    return static_cast<std::uint16_t>(*tenths);
  }
  const auto value = DigitsValue(*text, UINT16_MAX);
  // Checked before the cast, which would otherwise wrap 70000 to 4464.
  if (!value || *value > UINT16_MAX) return std::nullopt;
  return static_cast<std::uint16_t>(*value);
}

// Metric weights are in tenths of a kilogram, heights in whole centimetres. Whole pounds are
// coarser than tenths of a kilogram, so several metric weights share one US value and a round trip
// need not return the starting number.
std::int32_t UsOfMetric(bool weight, std::int32_t value) {
  return weight ? PoundsOfKilogramTenths(value) : InchesOfCentimetres(value);
}

std::int32_t MetricOfUs(bool weight, std::int32_t value) {
  return weight ? KilogramTenthsOfPounds(value) : CentimetresOfInches(value);
}

}  // namespace

std::span<const SettingInfo> SettingsIndex() { return kIndex; }

const SettingInfo& InfoOf(Setting setting) { return kIndex[static_cast<std::size_t>(setting)]; }

// The rules differ for values out of range: Clamp turns a fat warning of 150 into 99, while
// OutsideIsDefault turns a graph nutrient of 9 into its default 1, not the upper bound 4.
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
  // SettingsFile::Int accepts digits only and would answer a text such as "81.6" with the default,
  // so tenths are parsed separately.
  if (info.type == SettingType::Tenths) return StoredNumber(info, file).value_or(info.defaultValue);
  return file.Int(info.section, info.key, info.defaultValue);
}

// The default passes through the rule as well: with no BMI height in the file, 180 is read and 85
// returned.
std::uint16_t ReadSetting(const SettingInfo& info, const SettingsFile& file) {
  return MoveIntoRange(info, ReadStoredSetting(info, file));
}

// For a Tenths setting, value is a count of tenths. No range is applied, so an excessive number is
// stored as it is and corrected on reading; a negative integer reads back as the default.
bool WriteSetting(const SettingInfo& info, int value, SettingsFile& file) {
  if (info.type == SettingType::Tenths)
    return file.WriteValue(info.section, info.key, TenthsText(value));
  return file.WriteInt(info.section, info.key, value);
}

UnitSystem ReadUnits(const SettingsFile& file) {
  return ReadSetting(Setting::Units, file) != 0 ? UnitSystem::Metric : UnitSystem::Us;
}

Setting SettingOf(const BodyInput& input, UnitSystem units) {
  return units == UnitSystem::Us ? input.us : input.metric;
}

// The stored metric value keeps its finer precision as long as it still matches us. If 816 tenths
// are stored and the US weight is then changed to 150 pounds, they no longer match, and 150 is
// converted to about 680 instead.
std::uint16_t MetricBodyValue(const BodyInput& input, std::uint16_t us, const SettingsFile& file) {
  const SettingInfo& metric = InfoOf(input.metric);
  if (const auto given = StoredNumber(metric, file);
      given && UsOfMetric(input.weight, *given) == us)
    return MoveIntoRange(metric, *given);
  // The result is capped before the cast: 20000 pounds give about 90718 tenths, which would wrap
  // to a plausible smaller weight instead of reaching the top of the range.
  const std::int32_t converted = MetricOfUs(input.weight, us);
  return MoveIntoRange(metric,
                       static_cast<std::uint16_t>(std::min<std::int32_t>(converted, UINT16_MAX)));
}

// The US value is read first in either system, already moved into its range, because the metric
// value is checked against it.
std::uint16_t ReadBodySetting(const BodyInput& input, UnitSystem units, const SettingsFile& file) {
  const std::uint16_t us = ReadSetting(input.us, file);
  return units == UnitSystem::Us ? us : MetricBodyValue(input, us, file);
}

int UsValueOf(const BodyInput& input, UnitSystem units, std::uint16_t value) {
  return units == UnitSystem::Us ? value : UsOfMetric(input.weight, value);
}

// The table's default is not used for text: a missing key gives nothing, while a key with no text
// after "=" gives an empty string.
std::optional<std::string> ReadTextSetting(const SettingInfo& info, const SettingsFile& file) {
  return file.Value(info.section, info.key);
}

// Passing nothing as value removes the key from the file; an empty string keeps the key with an
// empty value.
bool WriteTextSetting(const SettingInfo& info, std::optional<std::string_view> value,
                      SettingsFile& file) {
  return file.WriteValue(info.section, info.key, value);
}

std::span<const SettingInfo, 4> RecentFileSettings() {
  return std::span<const SettingInfo, 4>(&kIndex[static_cast<std::size_t>(RecentFile1)], 4);
}

}  // namespace kelvora
