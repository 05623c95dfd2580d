#include "cli/HealthCommands.h"

#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/AsciiText.h"
#include "base/BodyUnits.h"
#include "base/Catalogue.h"
#include "base/FileError.h"
#include "base/StringTable.h"
#include "base/UnicodeText.h"
#include "cli/DaysCommands.h"
#include "cli/ExitStatus.h"
#include "cli/Options.h"
#include "cli/PdfOutput.h"
#include "day/DayArchive.h"
#include "health/BodyMassIndex.h"
#include "health/CaloricNeed.h"
#include "health/DesirableWeight.h"
#include "health/WeightPlan.h"
#include "printout/PlanReport.h"
#include "printout/ReportFont.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsIndex.h"

namespace kelvora::cli {
namespace {

// A whole number in decimal digits, with a sign if you like. A number beyond 0..65535 is held
// at the nearer end, so that the range of the dialog still moves it as far as it goes.
std::optional<std::uint16_t> WholeNumber(std::string_view text) {
  constexpr std::uint64_t kLargest = std::numeric_limits<std::uint16_t>::max();
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  const auto value = DigitsValue(text, kLargest);
  if (!value) return std::nullopt;
  if (negative) return std::uint16_t{0};
  return static_cast<std::uint16_t>(std::min(*value, kLargest));
}

// The option's number moved into the range of setting, as the dialog reads it.
bool NumberOption(Io io, std::string_view command, const Option& option, Setting setting,
                  std::uint16_t& value, int& status) {
  const auto number = WholeNumber(*option.value);
  if (!number) {
    status = UsageError(
        io, FormatText(Tr("%1: not a whole number for %2: %3"),
                       {std::string(command), std::string(option.name), Quoted(*option.value)}));
    return false;
  }
  value = MoveIntoRange(setting, *number);
  return true;
}

// The option's number, or the setting as the dialog reads it when the option is not given.
bool NumberOrSetting(Io io, std::string_view command, const Option& option, Setting setting,
                     const SettingsFile& settings, std::uint16_t& value, int& status) {
  if (option.value) return NumberOption(io, command, option, setting, value, status);
  value = ReadSetting(setting, settings);
  return true;
}

// Kilograms with at most one decimal, with a sign if you like, as tenths; held at 0 and 65535
// tenths as WholeNumber holds its numbers.
std::optional<std::uint16_t> KilogramTenths(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  const auto tenths = TenthsValue(text, UINT16_MAX);
  if (!tenths) return std::nullopt;
  if (negative) return std::uint16_t{0};
  return static_cast<std::uint16_t>(std::min<std::int32_t>(*tenths, UINT16_MAX));
}

// A body weight or height in units, moved into the dialog's range: US a whole number of
// pounds or inches, metric kilograms with at most one decimal or whole centimetres.
bool BodyOption(Io io, std::string_view command, const Option& option, const BodyInput& input,
                UnitSystem units, std::uint16_t& value, int& status) {
  const Setting setting = SettingOf(input, units);
  if (units == UnitSystem::Us || !input.weight)
    return NumberOption(io, command, option, setting, value, status);
  const auto tenths = KilogramTenths(*option.value);
  if (!tenths) {
    // TRANSLATORS: %1 is the command, %2 its option (--weight), %3 the value given.
    status = UsageError(io, FormatText(Tr("%1: not kilograms with at most one decimal for %2: %3"),
                                       {command, option.name, Quoted(*option.value)}));
    return false;
  }
  value = MoveIntoRange(setting, *tenths);
  return true;
}

// The index of text among words(0 .. count - 1), in any case.
template <typename WordOf>
std::optional<std::uint16_t> WordIndex(std::string_view text, std::uint16_t count, WordOf wordOf) {
  const std::string wanted = FoldedText(text);
  for (std::uint16_t i = 0; i < count; ++i)
    if (FoldedText(wordOf(i)) == wanted) return i;
  return std::nullopt;
}

// Indexed as the desirable weight codes sex.
constexpr std::string_view kSexWords[] = {"male", "female"};
constexpr std::uint16_t kSexCount = 2;
static_assert(kDesirableMale == 0 && kDesirableFemale == 1);
constexpr std::uint16_t kFrameCount = 3;

// A line of the plan: its name, a tab and its value.
void PlanLine(std::ostream& out, std::string_view name, std::string_view value) {
  out << name << '\t' << value << '\n';
}

// The printout of the plan, as the dialog prints it, in the report font of a run in which
// none was chosen (or in the family --font asks for); written atomically to path.
int WritePlanPdf(Context& context, const std::string& path, const PdfRequest& request,
                 PlanInput input) {
  const Io io = context.io;
  int status = kExitOk;
  std::unique_ptr<PdfDocument> pdf =
      OpenPdf(io, "plan", request, Tr("Weight Control Plan"), status);
  if (!pdf) return status;
  const FontDescription font =
      RequestedFont(io, "plan", *pdf, DefaultReportFont(pdf->DefaultFontMetrics()), request);
  PlanReport report;
  report.Prepare(std::move(input), font);
  PrintPages(*pdf, report);
  return SavePdf(context, "plan", std::move(pdf), report.Failed(), path);
}

}  // namespace

int Desirable(Context& context, Args args) {
  constexpr std::string_view kCommand = "desirable";
  Option options[] = {
      {"--height", true, {}}, {"--sex", true, {}}, {"--frame", true, {}}, UnitsOption()};
  int status = kExitOk;
  if (!ReadOptions(context.io, kCommand, args, options, nullptr, status)) return status;
  const std::optional<UnitSystem> units = UnitsOf(context.io, kCommand, options[3], status);
  if (!units) return status;
  std::uint16_t height = 0;
  if (!BodyOption(context.io, kCommand, options[0], kDesirableHeightInput, *units, height, status))
    return status;
  const auto sex =
      WordIndex(*options[1].value, kSexCount, [](std::uint16_t i) { return kSexWords[i]; });
  if (!sex)
    return UsageError(context.io, FormatText(Tr("desirable: not a sex: %1 (male or female)"),
                                             Quoted(*options[1].value)));
  const auto frame = WordIndex(*options[2].value, kFrameCount, FrameWord);
  if (!frame)
    return UsageError(context.io,
                      FormatText(Tr("desirable: not a frame: %1 (small, medium or large)"),
                                 Quoted(*options[2].value)));
  context.io.out << DesirableWeightTextsOf(*units, *sex, *frame, height).weight << '\n';
  return kExitOk;
}

int Need(Context& context, Args args) {
  constexpr std::string_view kCommand = "need";
  Option options[] = {
      {"--age", true, {}}, {"--weight", true, {}}, {"--activity", true, {}}, UnitsOption()};
  int status = kExitOk;
  if (!ReadOptions(context.io, kCommand, args, options, nullptr, status)) return status;
  const std::optional<UnitSystem> units = UnitsOf(context.io, kCommand, options[3], status);
  if (!units) return status;
  std::uint16_t age = 0;
  std::uint16_t weight = 0;
  std::uint16_t activity = 0;
  if (!NumberOption(context.io, kCommand, options[0], Setting::CaloricAge, age, status) ||
      !BodyOption(context.io, kCommand, options[1], kCaloricWeightInput, *units, weight, status) ||
      !NumberOption(context.io, kCommand, options[2], Setting::CaloricActivity, activity, status))
    return status;
  const CaloricNeedTexts texts = TextsOf(CaloricNeedOf(*units, age, weight, activity));
  context.io.out << texts.calories << '\t' << texts.fatGrams << '\n';
  return kExitOk;
}

int Bmi(Context& context, Args args) {
  constexpr std::string_view kCommand = "bmi";
  Option options[] = {{"--weight", true, {}}, {"--height", true, {}}, UnitsOption()};
  int status = kExitOk;
  if (!ReadOptions(context.io, kCommand, args, options, nullptr, status)) return status;
  const std::optional<UnitSystem> units = UnitsOf(context.io, kCommand, options[2], status);
  if (!units) return status;
  std::uint16_t weight = 0;
  std::uint16_t height = 0;
  if (!BodyOption(context.io, kCommand, options[0], kBmiWeightInput, *units, weight, status) ||
      !BodyOption(context.io, kCommand, options[1], kBmiHeightInput, *units, height, status))
    return status;
  context.io.out << BmiText(BodyMassIndex(*units, weight, height)) << '\n';
  return kExitOk;
}

int Plan(Context& context, Args args) {
  constexpr std::string_view kCommand = "plan";
  Io io = context.io;
  Option options[] = {{"--weight", false, {}},
                      {"--activity", false, {}},
                      {"--days", false, {}},
                      {"--pdf", false, {}},
                      {"--font", false, {}},
                      {"--paper", false, {}},
                      {"--landscape", false, {}, true},
                      UnitsOption()};
  std::vector<std::string> files;
  int status = kExitOk;
  if (!ReadOptions(io, kCommand, args, options, &files, status)) return status;
  if (files.empty()) return UsageError(io, Tr("plan: give at least one day file"));
  const std::optional<std::string>& pdf = options[3].value;
  if (pdf && pdf->empty()) return UsageError(io, Tr("plan: give the PDF file to write with --pdf"));
  PdfRequest request;
  request.font = options[4].value;
  if (options[5].value && !ReadPaper(io, kCommand, *options[5].value, request, status))
    return status;
  request.landscape = options[6].value.has_value();
  if (!pdf && (request.font || options[5].value || request.landscape))
    return UsageError(io, Tr("plan: --font, --paper and --landscape are options of --pdf"));

  const std::optional<UnitSystem> units = UnitsOf(io, kCommand, options[7], status);
  if (!units) return status;

  const SettingsFile settings(ProgramSettingsPath());  // where the plan dialog keeps its inputs
  // The current weight: --weight, else the latest one logged, else the dialog's.
  std::uint16_t weight = 0;
  if (options[0].value) {
    if (!BodyOption(io, kCommand, options[0], kPlanWeightInput, *units, weight, status))
      return status;
  } else if (const auto logged = LoggedPlanWeight(io, *units)) {
    weight = MoveIntoRange(SettingOf(kPlanWeightInput, *units), *logged);
  } else {
    weight = ReadBodySetting(kPlanWeightInput, *units, settings);
  }
  std::uint16_t activity = 0;
  std::uint16_t days = 0;
  if (!NumberOrSetting(io, kCommand, options[1], Setting::PlanActivityLevel, settings, activity,
                       status) ||
      !NumberOrSetting(io, kCommand, options[2], Setting::PlanDays, settings, days, status))
    return status;

  // A file that cannot be opened counts as an empty day, as in the dialog; one that opens
  // but is no saved day spoils the plan, so nothing is shown.
  WeightPlan plan;
  std::vector<PlanEntry> entries;
  for (const std::string& path : files) {
    FileError error = FileError::None;
    const NutrientValues day =
        DayFileTotals(context.personal.Foods(), std::filesystem::path(path), &error);
    if (error != FileError::None) {
      const std::string message = FileErrorMessage(error, FileAction::Open, path);
      if (message.find(path) == std::string::npos) io.err << path << ": ";
      io.err << message << '\n';
      status = kExitFileError;
      continue;
    }
    plan.Add(day);
    entries.push_back({TextAsUtf8(path), day});
  }
  if (status != kExitOk) return status;

  const PlanProjection projection = ProjectPlan(plan, *units, weight, activity, days);
  // The lines only once the printout is written: all or nothing.
  if (pdf) {
    status =
        WritePlanPdf(context, *pdf, request,
                     PlanInputOf(std::move(entries), plan, projection, weight, activity, days));
    if (status != kExitOk) return status;
  }
  const PlanTexts texts = TextsOf(plan, projection);
  std::ostream& out = io.out;
  PlanLine(out, "maintenance", texts.maintenance);
  PlanLine(out, "entries", texts.entries);
  PlanLine(out, "average calories", texts.averageCalories);
  PlanLine(out, "average fat", texts.averageFat);
  PlanLine(out, "change", texts.change.value_or(kLoseWord));
  PlanLine(out, "weekly", texts.weekly);
  PlanLine(out, "monthly", texts.monthly);
  PlanLine(out, "quarterly", texts.quarterly);
  PlanLine(out, "projected", texts.projected);
  return kExitOk;
}

}  // namespace kelvora::cli
