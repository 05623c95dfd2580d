/*
 * Matches a command's words against a table of options the caller declares, storing each value in
 * that same table, then checks that the required ones came. Errors end the reading at once with
 * the message written and the exit status in status; success leaves status untouched, so callers
 * set it beforehand. The units option is declared here and its value judged afterwards, once the
 * table is filled.
 */
#include "cli/Options.h"

#include "base/Catalogue.h"
#include "base/StringTable.h"
#include "base/UnicodeText.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsIndex.h"

namespace kelvora::cli {

bool ReadOptions(Io io, std::string_view command, Args args, std::span<Option> options,
                 std::vector<std::string>* operands, int& status) {
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (!optionsEnded && arg == kEndOfOptions) {
      optionsEnded = true;
      continue;
    }
    // A lone "-" is an operand, being shorter than two characters, and so is every word after the
    // end marker, even "--units".
    if (optionsEnded || arg.size() < 2 || arg.front() != '-') {
      if (operands == nullptr) {
        status = UsageError(
            io, FormatText(Tr("%1: unexpected argument %2"), {std::string(command), Quoted(arg)}));
        return false;
      }
      operands->push_back(arg);
      continue;
    }
    // For "--units=us" equals is 7 and name is "--units"; with no "=" it is npos, and substr takes
    // the whole word.
    const std::size_t equals = arg.find('=');
    const std::string_view name = std::string_view(arg).substr(0, equals);
    Option* option = nullptr;
    for (Option& candidate : options)
      if (candidate.name == name) option = &candidate;
    if (option == nullptr) {
      status = UsageError(
          io, FormatText(Tr("%1: unknown option %2"), {std::string(command), Quoted(name)}));
      return false;
    }
    if (option->flag) {
      if (equals != std::string::npos) {
        status = UsageError(
            io, FormatText(Tr("%1: %2 takes no value"), {std::string(command), std::string(name)}));
        return false;
      }
      // The empty text marks the flag as given; callers test whether there is a value, not what it
      // says.
      option->value = "";
    } else if (equals != std::string::npos) {
      option->value = arg.substr(equals + 1);
    } else if (i + 1 < args.size()) {
      // The next word is taken even if it starts with "-", and the increment keeps the loop from
      // reading it again as an option.
      option->value = args[++i];
    } else {
      status = UsageError(
          io, FormatText(Tr("%1: %2 needs a value"), {std::string(command), std::string(name)}));
      return false;
    }
  }
  for (const Option& option : options) {
    // "--name=" satisfies a required option, since an empty value is still a value.
    if (option.required && !option.value) {
      status = UsageError(
          io, FormatText(Tr("%1: give %2"), {std::string(command), std::string(option.name)}));
      return false;
    }
  }
  return true;
}

Option UnitsOption() { return {"--units", false, {}}; }

std::optional<UnitSystem> UnitsOf(Io io, std::string_view command, const Option& option,
                                  int& status) {
  if (!option.value) return ReadUnits(SettingsFile(ProgramSettingsPath()));
  const std::string word = FoldedText(*option.value);
  if (word == "us") return UnitSystem::Us;
  if (word == "metric") return UnitSystem::Metric;
  // TRANSLATORS: %1 is the command, %2 the value given; "us" and "metric" are what it takes.
  status = UsageError(
      io, FormatText(Tr("%1: not units: %2 (us or metric)"), {command, Quoted(*option.value)}));
  return std::nullopt;
}

}  // namespace kelvora::cli
