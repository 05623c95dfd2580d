/*
 * Reviews the day files of a period, as records or as a PDF, and keeps the log of body weights.
 * Both forms of the review go the same way: ReadRequest checks the period and the level,
 * LoadReview gathers the files, the weights and the level into a DayReview, and the output is made
 * from that. Wrong arguments end a command before a day file or the log is read. A day file that
 * cannot be read is reported and lowers the exit status, but the review is still made from the
 * others. Changes to the weight log are stricter and refuse a log that is not whole.
 */
#include "cli/DaysCommands.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "base/Catalogue.h"
#include "base/FileError.h"
#include "base/StringTable.h"
#include "base/UnicodeText.h"
#include "cli/Arguments.h"
#include "cli/ExitStatus.h"
#include "cli/Options.h"
#include "cli/PdfOutput.h"
#include "cli/RecordWriter.h"
#include "day/DayDate.h"
#include "day/DayReview.h"
#include "day/WeightLog.h"
#include "printout/ReportFont.h"
#include "printout/ReviewReport.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsIndex.h"

namespace kelvora::cli {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kDaysFlag = "--days";
// The largest value the 16 bits of ReviewRequest::threshold hold, so the cast in ReadRequest
// cannot cut a number short.
constexpr std::uint64_t kLargestThreshold = 65535;

// What the review of days is asked for: the files and the period.
struct ReviewRequest {
  std::vector<std::string> operands;  // folders and files; none: the current folder
  // An end that is not given stays empty here and is filled in by PeriodOf once the dates of the
  // files are known.
  std::optional<Date> from;
  std::optional<Date> to;
  std::optional<std::uint16_t> threshold;
};

// The period and the level of the options --from, --to and --threshold (the first three of
// options) into request; false after the usage error when one is none.
bool ReadRequest(Io io, std::string_view command, std::span<const Option> options,
                 ReviewRequest& request, int& status) {
  const std::string prefix = std::string(command) + ": ";
  // Options are found by position, not by name: 0 has to be --from, 1 --to and 2 --threshold, the
  // order in which Days and DaysReport list them.
  for (std::size_t i = 0; i < 2; ++i) {
    if (!options[i].value) continue;
    std::optional<Date>& date = i == 0 ? request.from : request.to;
    date = ParseDate(*options[i].value);
    if (!date) {
      status = UsageError(
          io, FormatText(Tr("%1not a date (YYYY-MM-DD) for %2: %3"),
                         {prefix, std::string(options[i].name), Quoted(*options[i].value)}));
      return false;
    }
  }
  // The same date for both ends passes and gives a period of one day.
  if (request.from && request.to && *request.to < *request.from) {
    status = UsageError(io, FormatText(Tr("%1--to %2 is before --from %3"),
                                       {prefix, DateText(*request.to), DateText(*request.from)}));
    return false;
  }
  if (const std::optional<std::string>& text = options[2].value) {
    // 65535 passes and 65536 does not. A number too long for 64 bits comes back as the largest
    // one, so the same comparison turns it down.
    const auto n = ParseIndex(*text);
    if (!n || *n > kLargestThreshold) {
      status = UsageError(
          io, FormatText(Tr("%1not a threshold (0 to 65535): %2"), {prefix, Quoted(*text)}));
      return false;
    }
    request.threshold = static_cast<std::uint16_t>(*n);
  }
  return true;
}

// The options of the review, first in every command that reviews days.
constexpr std::size_t kRequestOptions = 3;
Option FromOption() { return {"--from", false, {}}; }
Option ToOption() { return {"--to", false, {}}; }
Option ThresholdOption() { return {"--threshold", false, {}}; }
// A flag carries no text of use: callers ask only whether its value is set, which tells that it
// was given.
Option Flag(std::string_view name) { return {name, false, {}, true}; }

std::string PathText(const fs::path& path) { return TextAsUtf8(path.native()); }

// Writes the problems of the weight log at path on err, as "kvtool: PATH:LINE: reason".
void SayLogProblems(Io io, const fs::path& path, const WeightLogRead& read) {
  const std::string name = PathText(path);
  // A log that could not be read or is too large has no lines to list, so the first two cases
  // write one message and return.
  if (read.error != FileError::None) {
    io.err << FileErrorMessage(read.error, FileAction::Open, name) << '\n';
    return;
  }
  if (read.tooLarge) {
    io.err << "kvtool: "
           << FormatText(Tr("%1 is larger than %2 MB, so it is no weight log"),
                         {name, std::to_string(kWeightLogLimit / (1024 * 1024))})
           << '\n';
    return;
  }
  for (const WeightLogProblem& problem : read.problems)
    io.err << "kvtool: " << name << ':' << problem.line << ": " << problem.reason << '\n';
  // problems may hold fewer lines than were found, while problemCount counts them all: with 25
  // found and 20 listed, the last message speaks of 5 more.
  if (read.problemCount > read.problems.size())
    io.err << "kvtool: "
           << FormatText(Tr("%1: and %2 more lines that are no weight lines"),
                         {name, std::to_string(read.problemCount - read.problems.size())})
           << '\n';
}

// True only if not a single line was lost in reading. WeightChange depends on this before it
// rewrites the log; the commands that only read go on with what could be read.
bool LogIsWhole(const WeightLogRead& read) {
  return read.error == FileError::None && !read.tooLarge && read.problemCount == 0;
}

// The period asked for: --from and --to where given, else the first and last dates of the files.
std::optional<Period> PeriodOf(const ReviewRequest& request, std::span<const ReviewFile> files) {
  // With one end given, the files supply the other, but never so that the period runs backwards:
  // if the files cover the 1st to the 10th and --from is the 20th, max gives the 20th to the 20th.
  // When no file has a date, the given end alone is the period, and without either end there is
  // none.
  const std::optional<Period> known = PeriodOfFiles(files);
  if (request.from && request.to) return Period{*request.from, *request.to};
  if (request.from)
    return Period{*request.from, known ? std::max(known->last, *request.from) : *request.from};
  if (request.to)
    return Period{known ? std::min(known->first, *request.to) : *request.to, *request.to};
  return known;
}

// The weights stay beside the review because DaysReport still needs them for the weekly rate after
// the review is built.
struct LoadedReview {
  DayReview review;
  WeightLog weights;
};

// Reads the files asked for and builds their review; a folder or file that cannot be read is
// said on err and sets status to kExitFileError.
LoadedReview LoadReview(Context& context, const ReviewRequest& request, int& status) {
  Io io = context.io;
  std::vector<fs::path> paths;
  if (request.operands.empty()) paths = DayFilesInFolder(fs::path());
  for (const std::string& operand : request.operands) {
    std::error_code ignored;
    // A name that does not exist is no folder, so it goes on as a file and its failure is reported
    // when it is read. The error code only keeps is_directory from throwing.
    if (!fs::is_directory(operand, ignored)) {
      paths.emplace_back(operand);
      continue;
    }
    FileError error = FileError::None;
    const std::vector<fs::path> inFolder = DayFilesInFolder(operand, &error);
    // An unreadable folder does not end the review: the status is set, and the other operands are
    // still read.
    if (error != FileError::None) {
      io.err << FileErrorMessage(error, FileAction::Open, TextAsUtf8(operand)) << '\n';
      status = kExitFileError;
    }
    paths.insert(paths.end(), inFolder.begin(), inFolder.end());
  }
  // A file named twice (as itself and in its folder) is one file.
  std::set<fs::path> seen;
  // Names are compared by their normal spelling, without asking the disk: "week/./mon.kv2" and
  // "week/mon.kv2" are one. The set is captured by reference because the algorithm may copy the
  // predicate, and the copies must share it.
  std::erase_if(paths, [&seen](const fs::path& path) {
    return !seen.insert(path.lexically_normal()).second;
  });

  const std::vector<ReviewFile> files = ReadReviewFiles(context.personal.Foods(), paths);
  // This loop only reports. The failed files stay in the list with their error and go to
  // BuildReview along with the rest.
  for (const ReviewFile& file : files) {
    if (file.error == FileError::None) continue;
    const std::string path = PathText(file.path);
    const std::string message = FileErrorMessage(file.error, FileAction::Open, path);
    // Not every message names its file. Where the path is missing from the text it is put in
    // front, so that with many files the user can tell which one is meant.
    if (message.find(path) == std::string::npos) io.err << path << ": ";
    io.err << message << '\n';
    status = kExitFileError;
  }

  LoadedReview loaded;
  const fs::path logPath = DefaultWeightLogPath();
  WeightLogRead log = ReadWeightLog(logPath);
  // Problems in the log are told but leave status alone, and the weights that could be read are
  // used: here the log only adds to the review.
  if (!LogIsWhole(log)) SayLogProblems(io, logPath, log);
  loaded.weights = std::move(log.log);
  // The level as the day window takes it from the settings: as stored, not limited.
  const std::uint16_t threshold =
      request.threshold
          ? *request.threshold
          : ReadStoredSetting(Setting::FatWarningPercent, SettingsFile(ProgramSettingsPath()));
  loaded.review = BuildReview(files, PeriodOf(request, files), threshold, loaded.weights);
  return loaded;
}

// Cells are matched to these names by position, so WriteDayRow and WriteSummaryRow must each push
// exactly one cell a column, in this order. In a summary row that is 7 cells up to logged_weight,
// 5 values, 2 for fat and 2 at the end, 16 in all.
const std::vector<std::string_view> kDaysColumns = {"row",
                                                    "date",
                                                    "date_from",
                                                    "path",
                                                    "days",
                                                    "entries",
                                                    "logged_weight",
                                                    "weight",
                                                    "calories",
                                                    "protein",
                                                    "carbohydrate",
                                                    "fat",
                                                    "fat_percent",
                                                    "above_fat_level",
                                                    "calories_7_day_average",
                                                    "note"};

// Holds the place of a value a row does not have, so that the cells after it stay in their
// columns.
Cell NullCell() { return {"", Cell::Kind::NotANumber}; }
Cell FlagCell(bool flag) { return {flag ? "true" : "false", Cell::Kind::Boolean}; }
Cell CountCell(std::size_t n) { return NumberCell(static_cast<std::int64_t>(n)); }

// There is no default, so that a compiler can point out an enumerator left out here. Unknown
// leaves the switch and gives an empty word.
std::string_view SourceWord(DateSource source) {
  switch (source) {
    case DateSource::FileName:
      return "name";
    case DateSource::Modified:
      return "modified";
    case DateSource::Unknown:
      break;
  }
  return "";
}

// A row that is not counted keeps its path, date, logged weight and note, but has empty cells for
// its entries and values, so it cannot be mistaken for a day on which nothing was eaten.
void WriteDayRow(RecordWriter& writer, const DayReview& review, const ReviewRow& row,
                 UnitSystem units) {
  std::vector<Cell> cells{TextCell("day"), row.date ? TextCell(DateText(*row.date)) : NullCell(),
                          row.date ? TextCell(SourceWord(row.dateSource)) : NullCell(),
                          TextCell(row.path.native()), NumberCell(1)};
  if (row.Counted()) {
    cells.push_back(CountCell(row.entries));
  } else {
    cells.push_back(NullCell());
  }
  cells.push_back(row.loggedWeight ? Cell{WeightText(units, *row.loggedWeight), Cell::Kind::Number}
                                   : NullCell());
  if (row.Counted()) {
    AppendValues(cells, row.values);
    cells.push_back(NumberCell(row.fatPercent));
    cells.push_back(FlagCell(row.aboveFatLevel));
  } else {
    // Stands for what the other branch pushes: the values, the share from fat and the flag. A cell
    // added there must be added to this count.
    for (int i = 0; i < kNutrientCount + 2; ++i) cells.push_back(NullCell());
  }
  // The trend has one point a calendar day from the first day of the period, so the distance in
  // days is the index: a row dated three days after the first reads trend[3]. This relies on dated
  // rows lying within the period.
  std::optional<std::int32_t> moving;
  if (row.date && review.period)
    moving = review.trend[static_cast<std::size_t>((*row.date - review.period->first).count())]
                 .movingAverage;
  cells.push_back(moving ? ValueCell(*moving) : NullCell());
  cells.push_back(TextCell(RowNote(row, TextFor::Record)));
  writer.Write(cells);
}

// Shared by the total and the averages. What belongs to a single day, namely the date, its source,
// the path, the logged weight and the moving average, is left empty.
void WriteSummaryRow(RecordWriter& writer, std::string_view label, std::size_t days,
                     std::size_t entries, const std::array<std::int64_t, kNutrientCount>& values,
                     std::uint16_t fatPercent, bool marked, const std::string& note) {
  std::vector<Cell> cells{TextCell(label), NullCell(),         NullCell(), NullCell(),
                          CountCell(days), CountCell(entries), NullCell()};
  for (std::int64_t value : values) cells.push_back(NumberCell(value));
  cells.push_back(NumberCell(fatPercent));
  cells.push_back(FlagCell(marked));
  cells.push_back(NullCell());
  cells.push_back(TextCell(note));
  writer.Write(cells);
}

// Marked as the total is: the days have entries and their share from fat reaches the level.
void WriteAverageRow(RecordWriter& writer, std::string_view label, const ReviewAverage& average,
                     const DayReview& review, const std::string& note) {
  // average.values is indexed by the members of kNutrients, while WriteSummaryRow takes plain
  // positions; the loop puts the values in the order of kNutrients.
  std::array<std::int64_t, kNutrientCount> values{};
  for (int n = 0; n < kNutrientCount; ++n)
    values[static_cast<std::size_t>(n)] = average.values[kNutrients[n]];
  WriteSummaryRow(writer, label, average.days, average.entries, values, average.fatPercent,
                  review.entries > 0 && average.fatPercent >= review.fatWarningPercent, note);
}

std::string DaysText(std::size_t days) {
  return std::to_string(days) + (days == 1 ? " day" : " days");
}

// Writes the days first, then the total, then the two averages; the label in the first column
// tells them apart. The texts of these rows are plain English and do not go through Tr, unlike the
// messages to the user.
void WriteReview(Io io, const DayReview& review, OutputFormat format, UnitSystem units) {
  RecordWriter writer(io.out, format, kDaysColumns);
  for (const ReviewRow& row : review.rows) WriteDayRow(writer, review, row, units);
  std::string period = PeriodText(review.period, TextFor::Record);
  // The period is the note of the total row. If two days were left out, "; 2 days not counted"
  // follows it.
  if (review.daysNotCounted > 0) period += "; " + DaysText(review.daysNotCounted) + " not counted";
  const std::size_t daysCounted = review.perCalendarDay.days;
  WriteSummaryRow(writer, "total", daysCounted, review.entries, review.total, review.fatPercent,
                  review.entries > 0 && review.fatPercent >= review.fatWarningPercent, period);
  WriteAverageRow(writer, "average per day with entries", review.perDayWithEntries, review,
                  "over the days whose file has entries");
  WriteAverageRow(writer, "average per calendar day", review.perCalendarDay, review,
                  review.daysNotCounted > 0
                      ? "over the days of the period, a day without a file as empty, but the "
                        "days not counted"
                      : "over the days of the period, a day without a file as empty");
  writer.Finish();
}

// An empty result means that the usage error is already written and status set, so the caller just
// returns status.
std::optional<OutputFormat> FormatOf(Io io, std::string_view command, bool csv, bool json,
                                     int& status) {
  if (csv && json) {
    status =
        UsageError(io, FormatText(Tr("%1: give --csv or --json, not both"), std::string(command)));
    return std::nullopt;
  }
  return csv ? OutputFormat::Csv : json ? OutputFormat::Json : OutputFormat::Text;
}

int WeightList(Io io, Args args) {
  Option options[] = {Flag("--csv"), Flag("--json"), UnitsOption()};
  int status = kExitOk;
  if (!ReadOptions(io, "weight list", args, options, nullptr, status)) return status;
  const auto format = FormatOf(io, "weight list", options[0].value.has_value(),
                               options[1].value.has_value(), status);
  if (!format) return status;
  const std::optional<UnitSystem> units = UnitsOf(io, "weight list", options[2], status);
  if (!units) return status;

  const fs::path path = DefaultWeightLogPath();
  const WeightLogRead read = ReadWeightLog(path);
  // Listing changes nothing, so a damaged log is still listed as far as it could be read; the exit
  // status tells that the list may lack lines.
  if (!LogIsWhole(read)) {
    SayLogProblems(io, path, read);
    status = kExitFileError;
  }
  RecordWriter writer(io.out, *format, {"date", "weight", "average_7_days"});
  const auto& entries = read.log.Entries();
  // An empty log has no first or last entry to make a period from; the output is then finished
  // without a record. Taking front and back as the period counts on entries being in date order.
  if (!entries.empty()) {
    const WeightTrend trend =
        WeightTrendOf(read.log, Period{entries.front().date, entries.back().date});
    for (const WeightTrendPoint& point : trend.points) {
      // A tenth of a pound (or kilogram), half away from zero as the scales show it.
      char average[32];
      // Rounding comes before to_chars, which would round an exact half to the even digit: 71.25
      // would become "71.2", while round(712.5) / 10 gives "71.3". to_chars writes no closing
      // zero, so the text is taken up to end.
      const auto end = std::to_chars(std::begin(average), std::end(average),
                                     std::round(WeightIn(*units, point.average) * 10) / 10,
                                     std::chars_format::fixed, 1)
                           .ptr;
      writer.Write({TextCell(DateText(point.date)),
                    {WeightText(*units, point.tenths), Cell::Kind::Number},
                    {std::string(average, end), Cell::Kind::Number}});
    }
  }
  writer.Finish();
  return status;
}

// Adds or removes the weight of a date: under the log's lock from the read to the save, and
// only in a log every line of which is a weight line, which the rewrite would lose otherwise.
int WeightChange(Io io, std::string_view command, Args args) {
  // Weight passes only "add" or "remove", so whatever is not add is a removal.
  const bool add = command == "add";
  const std::string name = "weight " + std::string(command);
  Option options[] = {UnitsOption()};
  std::vector<std::string> operands;
  int status = kExitOk;
  if (!ReadOptions(io, name, args, options, &operands, status)) return status;
  if (operands.size() != (add ? 2u : 1u))
    return UsageError(io, add ? FormatText(Tr("%1: give DATE and WEIGHT"), name)
                              : FormatText(Tr("%1: give DATE"), name));
  const std::optional<UnitSystem> units = UnitsOf(io, name, options[0], status);
  if (!units) return status;
  const auto date = ParseDate(operands[0]);
  if (!date)
    return UsageError(
        io, FormatText(Tr("%1: not a date (YYYY-MM-DD): %2"), {name, Quoted(operands[0])}));
  // Set only for add; the code below reads it only behind a test of add.
  std::optional<std::int32_t> tenths;
  if (add) {
    tenths = ParseWeight(*units, operands[1]);
    if (!tenths)
      return UsageError(
          io, FormatText(*units == UnitSystem::Us
                             ? Tr("%1: not a weight (1 to 999.9 pounds, at most one decimal): %2")
                             : Tr("%1: not a weight (0.5 to 453.5 kilograms, at most one "
                                  "decimal): %2"),
                         {name, Quoted(operands[1])}));
  }

  const fs::path path = DefaultWeightLogPath();
  const std::string pathText = PathText(path);
  FileLock lock;
  // The folder comes first because the lock is taken on a path inside it. error is carried through
  // both steps, so a failed folder skips the lock and is itself what gets reported.
  FileError error = MakeWeightLogFolder(path);
  if (error == FileError::None) error = lock.Acquire(path, kEditLockWait);
  if (error != FileError::None) {
    io.err << FileErrorMessage(error, FileAction::Save, pathText) << '\n';
    return kExitFileError;
  }
  WeightLogRead read = ReadWeightLog(path);
  if (!LogIsWhole(read)) {
    SayLogProblems(io, path, read);
    io.err << "kvtool: "
           << FormatText(Tr("%1: correct the weight log first; it is left as it was"), name)
           << '\n';
    return kExitFileError;
  }
  // A logged weight is not overwritten: a second add for the date is refused with the weight that
  // stands there. Reading WeightOn without a test relies on Add failing only when the date has
  // one.
  if (add && !read.log.Add(*date, *tenths))
    return Refused(
        io, FormatText(Tr("%1: %2 has a weight already, %3 (remove it first)"),
                       {name, DateText(*date), WeightText(*units, *read.log.WeightOn(*date))}));
  if (!add && !read.log.Remove(*date))
    return Refused(io, FormatText(Tr("%1: no weight is logged for %2"), {name, DateText(*date)}));
  // The refusals above returned before this point, so they leave the file untouched. SaveWeightLog
  // is not handed the lock as SaveDayFile is; what matters is that lock is still alive here.
  error = SaveWeightLog(path, read.log);
  if (error != FileError::None) {
    io.err << FileErrorMessage(error, FileAction::Save, pathText) << '\n';
    return kExitFileError;
  }
  return kExitOk;
}

}  // namespace

int Days(Context& context, Args args) {
  Io io = context.io;
  ReviewRequest request;
  // The positions matter: the first three go to ReadRequest, and 3, 4 and 5 are read by index
  // below. A new option belongs at the end.
  Option options[] = {FromOption(),  ToOption(),     ThresholdOption(),
                      Flag("--csv"), Flag("--json"), UnitsOption()};
  int status = kExitOk;
  // ReadRequest runs only if ReadOptions succeeded; either one has set status when it gives false.
  if (!ReadOptions(io, "days", args, options, &request.operands, status) ||
      !ReadRequest(io, "days", std::span(options, kRequestOptions), request, status))
    return status;
  const auto format =
      FormatOf(io, "days", options[3].value.has_value(), options[4].value.has_value(), status);
  if (!format) return status;
  const std::optional<UnitSystem> units = UnitsOf(io, "days", options[5], status);
  if (!units) return status;
  // LoadReview may set status to kExitFileError; the review is written all the same and that
  // status is returned after it.
  const LoadedReview loaded = LoadReview(context, request, status);
  WriteReview(io, loaded.review, *format, *units);
  return status;
}

// Hands the arguments after the subcommand on. Only the log is involved, so no day file or
// personal food is read.
int Weight(Context& context, Args args) {
  Io io = context.io;
  if (args.empty()) return UsageError(io, Tr("weight: give add, list or remove"));
  const std::string& command = args[0];
  if (command == "list") return WeightList(io, args.subspan(1));
  if (command == "add" || command == "remove") return WeightChange(io, command, args.subspan(1));
  return UsageError(io, FormatText(Tr("weight: not add, list or remove: %1"), Quoted(command)));
}

// Looks for the whole word up to "--": "report --days -o a.pdf" is a review, while in "report --
// --days" the word is an operand.
bool AsksForDaysReport(Args args) {
  for (const std::string& arg : args) {
    if (arg == kEndOfOptions) return false;
    if (arg == kDaysFlag) return true;
  }
  return false;
}

int DaysReport(Context& context, Args args) {
  Io io = context.io;
  constexpr std::string_view kCommand = "report --days";
  ReviewRequest request;
  // Read by index below: 3 is the output, 4 the font, 5 the paper, 6 landscape and 8 the units.
  // Number 7 is listed only so that the word that led here is a known option; its value is not
  // looked at.
  Option options[] = {FromOption(),          ToOption(),
                      ThresholdOption(),     {"-o", false, {}},
                      {"--font", false, {}}, {"--paper", false, {}},
                      Flag("--landscape"),   Flag(kDaysFlag),
                      UnitsOption()};
  int status = kExitOk;
  if (!ReadOptions(io, kCommand, args, options, &request.operands, status) ||
      !ReadRequest(io, kCommand, std::span(options, kRequestOptions), request, status))
    return status;
  // A reference into options, which therefore must stay unchanged until SavePdf has used the path.
  const std::optional<std::string>& output = options[3].value;
  if (!output || output->empty())
    return UsageError(
        io, FormatText(Tr("%1: give the PDF file to write with -o"), std::string(kCommand)));
  PdfRequest pdf;
  pdf.font = options[4].value;
  if (options[5].value && !ReadPaper(io, kCommand, *options[5].value, pdf, status)) return status;
  pdf.landscape = options[6].value.has_value();
  const std::optional<UnitSystem> units = UnitsOf(io, kCommand, options[8], status);
  if (!units) return status;

  LoadedReview loaded = LoadReview(context, request, status);
  // Worked out before the review is moved into the report, as it needs the period. Without a
  // period there is no rate.
  const std::optional<double> rate =
      loaded.review.period ? WeightTrendOf(loaded.weights, *loaded.review.period).ratePerWeek
                           : std::nullopt;
  // Kept apart from status, which may already hold the file error of a day that could not be read.
  int pdfStatus = kExitOk;
  std::unique_ptr<PdfDocument> document =
      OpenPdf(io, "report", pdf,
              // TRANSLATORS: the title of the review's PDF file; %1 is its period.
              FormatText(Tr("Review of days %1"), PeriodText(loaded.review.period, TextFor::User)),
              pdfStatus);
  if (!document) return pdfStatus;
  // The document has to be open by now, as the default font is chosen from its metrics.
  const FontDescription font = RequestedFont(
      io, "report", *document, DefaultReportFont(document->DefaultFontMetrics()), pdf);
  ReviewReport report;
  // loaded.review is moved from here on. The report needs its data and its font before Begin, and
  // End has to follow the last page before the document is saved.
  report.Prepare(std::move(loaded.review), rate, *units);
  report.SetBaseFont(font, pdf.font.has_value());
  report.Begin(*document, false);
  PrintPages(*document, report);
  report.End(*document);
  pdfStatus = SavePdf(context, "report", std::move(document), report.Failed(), *output);
  // A failure of the PDF comes first. Otherwise status is returned, so a report that was written
  // but lacks an unreadable day still ends with kExitFileError.
  return pdfStatus != kExitOk ? pdfStatus : status;
}

// Problems in the log are told but do not stop the caller: the weight is taken from the entries
// that could be read.
std::optional<std::uint16_t> LoggedPlanWeight(Io io, UnitSystem units) {
  const fs::path path = DefaultWeightLogPath();
  const WeightLogRead read = ReadWeightLog(path);
  if (!LogIsWhole(read)) SayLogProblems(io, path, read);
  return LatestPlanWeight(units, read.log);
}

}  // namespace kelvora::cli
