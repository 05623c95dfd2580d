/*
 * Prints the analysis of one day file as a PDF, or hands over to the report of several days when
 * the arguments ask for it. The arguments are checked in full first, then the day is read, and
 * only then is the PDF writer opened, so an early failure needs no document. The report is
 * prepared from the day, given its font, printed page by page and saved; each step that can fail
 * returns its own exit status.
 */
#include "cli/ReportCommand.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "base/Catalogue.h"
#include "base/FileError.h"
#include "base/StringTable.h"
#include "base/UnicodeText.h"
#include "cli/Arguments.h"
#include "cli/DaysCommands.h"
#include "cli/ExitStatus.h"
#include "cli/PdfOutput.h"
#include "day/Meal.h"
#include "printout/AnalysisReport.h"
#include "printout/ReportFont.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsIndex.h"

namespace kelvora::cli {
namespace {

// The largest value of the 16 bits a threshold is stored in.
constexpr std::uint64_t kLargestThreshold = 65535;

struct ReportArgs {
  std::string day;
  std::string output;
  std::optional<std::uint16_t> threshold;
  PdfRequest pdf;
};

// Reads the arguments; on a usage error writes it and sets status.
std::optional<ReportArgs> ParseReportArgs(Io io, Args args, int& status) {
  ReportArgs parsed;
  bool haveOutput = false;
  std::vector<std::string> operands;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Tested before the end marker, so a second "--" is an operand, as is a lone "-".
    if (optionsEnded || arg.size() < 2 || arg.front() != '-') {
      operands.push_back(arg);
      continue;
    }
    if (arg == kEndOfOptions) {
      optionsEnded = true;
      continue;
    }
    if (arg == "--landscape") {
      parsed.pdf.landscape = true;
      continue;
    }
    // The name is checked before the value, so an unknown option in last place is called unknown
    // rather than short of a value.
    if (arg != "-o" && arg != "--font" && arg != "--threshold" && arg != "--paper") {
      status = UsageError(io, FormatText(Tr("report: unknown option %1"), Quoted(arg)));
      return std::nullopt;
    }
    if (i + 1 >= args.size()) {
      status = UsageError(io, FormatText(Tr("report: %1 needs a value"), arg));
      return std::nullopt;
    }
    const std::string& value = args[++i];
    if (arg == "-o") {
      parsed.output = value;
      haveOutput = true;
    } else if (arg == "--font") {
      parsed.pdf.font = value;
    } else if (arg == "--paper") {
      if (!ReadPaper(io, "report", value, parsed.pdf, status)) return std::nullopt;
    } else {
      const auto n = ParseIndex(value);
      // The limit must be checked before the cast below, which would turn 65536 into 0.
      if (!n || *n > kLargestThreshold) {
        status = UsageError(
            io, FormatText(Tr("report: not a threshold (0 to 65535): %1"), Quoted(value)));
        return std::nullopt;
      }
      parsed.threshold = static_cast<std::uint16_t>(*n);
    }
  }
  if (operands.size() != 1) {
    status = UsageError(io, Tr("report: give one day file"));
    return std::nullopt;
  }
  // An empty file name after -o is refused like a missing one.
  if (!haveOutput || parsed.output.empty()) {
    status = UsageError(io, Tr("report: give the PDF file to write with -o"));
    return std::nullopt;
  }
  parsed.day = operands.front();
  return parsed;
}

}  // namespace

int Report(Context& context, Args args) {
  // Comes before the parsing below, which accepts one day file only and knows none but its own
  // options.
  if (AsksForDaysReport(args)) return DaysReport(context, args);
  Io io = context.io;
  int status = kExitOk;
  const std::optional<ReportArgs> parsed = ParseReportArgs(io, args, status);
  if (!parsed) return status;

  Meals meals;
  if (!ReadDayOrReport(io, parsed->day, meals)) return kExitFileError;
  // The threshold as the view takes it from the settings: as stored, not limited.
  const std::uint16_t threshold =
      parsed->threshold
          ? *parsed->threshold
          : ReadStoredSetting(Setting::FatWarningPercent, SettingsFile(ProgramSettingsPath()));
  // The title is the file name without its folders: "log/monday" gives "monday".
  const std::string title = TextAsUtf8(std::filesystem::path(parsed->day).filename().string());

  std::unique_ptr<PdfDocument> pdf = OpenPdf(io, "report", parsed->pdf, title, status);
  if (!pdf) return status;

  AnalysisReport report;
  // meals is moved into the day model here and is not to be used afterwards.
  report.Prepare(
      AnalysisInputOfDay(DayModel(context.personal.Foods(), std::move(meals)), title, threshold));
  // The default report font; a family asked for makes it a chosen one.
  const FontDescription font =
      RequestedFont(io, "report", *pdf, DefaultReportFont(pdf->DefaultFontMetrics()), parsed->pdf);
  // The second argument says whether a family was asked for, even if another face has to stand in
  // for it.
  report.SetBaseFont(font, parsed->pdf.font.has_value());
  // The pages are printed between Begin and End, and the document is saved only after End. Whether
  // printing failed is asked last, and SavePdf turns it into the exit status.
  report.Begin(*pdf, false);
  PrintPages(*pdf, report);
  report.End(*pdf);
  return SavePdf(context, "report", std::move(pdf), report.Failed(), parsed->output);
}

}  // namespace kelvora::cli
