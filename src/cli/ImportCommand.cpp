/*
 * Turns the foods of a USDA SR release folder into personal food lines and prints them, or with -o
 * writes them to a personal food file. ImportSr parses the arguments and reads the whole release
 * before it touches the output file, so a bad folder leaves that file alone. From there the order
 * matters: lock, read, merge, check the limit, save. The codes told at the end are worked out from
 * the line count read under that lock.
 */
#include "cli/ImportCommand.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/AtomicFile.h"
#include "base/Catalogue.h"
#include "base/FileError.h"
#include "base/StringTable.h"
#include "cli/ExitStatus.h"
#include "food/FoodTable.h"
#include "food/PersonalFoodFile.h"
#include "food/PersonalFoodWriter.h"
#include "food/SrFoodLines.h"
#include "food/SrRelease.h"

namespace kelvora::cli {
namespace {

// Without output the lines go to standard output; append is accepted only together with output.
struct ImportArgs {
  std::string folder;
  std::optional<std::string> output;
  bool append = false;
};

// On failure the usage error is already told and status holds the exit code; on success status is
// left as it was.
std::optional<ImportArgs> ParseImportArgs(Io io, Args args, int& status) {
  ImportArgs parsed;
  std::vector<std::string> operands;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // The size test comes before front(), which must not be called on an empty string. It also
    // makes a lone "-" an operand.
    if (optionsEnded || arg.size() < 2 || arg.front() != '-') {
      operands.push_back(arg);
    } else if (arg == kEndOfOptions) {
      optionsEnded = true;
    } else if (arg == "--append") {
      parsed.append = true;
    } else if (arg == "-o") {
      // The next argument is taken as the file name even if it begins with a dash: "-o --append"
      // names a file "--append". If -o is repeated, the last one wins.
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        status = UsageError(io, Tr("import-sr: -o needs the file to write"));
        return std::nullopt;
      }
      parsed.output = args[++i];
    } else {
      status = UsageError(io, FormatText(Tr("import-sr: unknown option %1"), Quoted(arg)));
      return std::nullopt;
    }
  }
  if (operands.size() != 1) {
    status = UsageError(io, Tr("import-sr: give the folder of the SR release"));
    return std::nullopt;
  }
  // Checked after the loop, so --append may stand before or after -o.
  if (parsed.append && !parsed.output) {
    status = UsageError(io, Tr("import-sr: --append needs the file to add to, given with -o"));
    return std::nullopt;
  }
  parsed.folder = operands.front();
  return parsed;
}

// The personal food file as it is, or nothing after telling why it cannot be read.
std::optional<std::string> ReadPersonalFile(Io io, const std::string& path) {
  std::string bytes;
  const FileError error = ReadRegularFile(path, kMaxPersonalFileBytes, bytes);
  // A missing file reads as empty text, so the import can create it; callers cannot tell it from
  // an empty file.
  if (error == FileError::NotFound && !std::filesystem::is_directory(path)) return "";
  if (error != FileError::None) {
    io.err << FileErrorMessage(error, FileAction::Open, path) << '\n';
    return std::nullopt;
  }
  // A file of exactly the limit still passes.
  if (bytes.size() > kMaxPersonalFileBytes) {
    io.err << "kvtool: import-sr: "
           << FormatText(Tr("%1 is far larger than a personal food file"), path) << '\n';
    return std::nullopt;
  }
  return bytes;
}

}  // namespace

int ImportSr(Context& context, Args args) {
  Io io = context.io;
  int status = kExitOk;
  const std::optional<ImportArgs> parsed = ParseImportArgs(io, args, status);
  if (!parsed) return status;

  std::vector<SrFood> foods;
  SrProblem problem;
  if (!ReadSrRelease(parsed->folder, foods, problem)) {
    io.err << "kvtool: import-sr: " << SrProblemText(problem) << '\n'
           << "kvtool: import-sr: "
           << FormatText(Tr("%1 is not a USDA SR release (ABBREV.txt, FOOD_DES.txt and WEIGHT.txt "
                            "in SR's form); nothing written"),
                         parsed->folder)
           << '\n';
    return kExitFileError;
  }
  const std::vector<std::string> lines = SrFoodLines(foods, FoodTableSources());

  if (!parsed->output) {
    for (const std::string& line : lines) io.out << line << '\n';
    return kExitOk;
  }
  const std::string& path = *parsed->output;
  // As kvtool recipe and the program add lines to the same file, under the same lock.
  FileLock lock;
  if (const FileError error = lock.Acquire(path, kEditLockWait); error != FileError::None) {
    io.err << FileErrorMessage(error, FileAction::Save, path) << '\n';
    return kExitFileError;
  }
  const std::optional<std::string> existing = ReadPersonalFile(io, path);
  // Tests for a failed read, not for empty text, which is a valid start.
  if (!existing) return kExitFileError;
  // Its lines name the foods of saved days; replacing them would change what those days hold.
  if (!parsed->append && !existing->empty())
    return Refused(io, FormatText(Tr("import-sr: %1 holds foods already; give --append to add the "
                                     "new foods after them, or remove it first"),
                                  path));
  std::vector<std::string> existingLines;
  if (!existing->empty()) existingLines = PersonalFoodFile(path).Lines();

  std::size_t added = 0;
  const std::string bytes = AppendFoodLines(*existing, existingLines, lines, added);
  // Counts the lines really added, not all those of the release, so repeating an import into a
  // nearly full file can still pass.
  if (existingLines.size() + added > kMaxPersonalLines)
    return Refused(io, FormatText(Tr("import-sr: %1 would hold %2 foods, more than the %3 a "
                                     "personal food file can have; nothing written"),
                                  {path, std::to_string(existingLines.size() + added),
                                   std::to_string(kMaxPersonalLines)}));
  if (added == 0) {
    io.out << FormatText(Tr("%1: all %2 foods of the release are there already"),
                         {path, std::to_string(lines.size())})
           << '\n';
    return kExitOk;
  }
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  // The save replaces the whole file, so bytes must hold the old text as well as the new lines.
  const FileError error = SaveFileAtomically(path, std::span(data, bytes.size()));
  if (error != FileError::None) {
    io.err << FileErrorMessage(error, FileAction::Save, path) << '\n';
    return kExitFileError;
  }
  // Codes follow line position: with 3 lines there and 2 added, the new foods get
  // kFirstPersonalCode + 3 and + 4. The early return above keeps added at 1 or more, so the last
  // code is never below the first.
  const std::size_t first = kFirstPersonalCode + existingLines.size();
  if (added == 1)
    io.out << FormatText(Tr("%1: 1 food added, code %2"), {path, std::to_string(first)}) << '\n';
  else
    io.out << FormatText(Tr("%1: %2 foods added, codes %3 to %4"),
                         {path, std::to_string(added), std::to_string(first),
                          std::to_string(first + added - 1)})
           << '\n';
  return kExitOk;
}

}  // namespace kelvora::cli
