// The options of kvtool's commands: "--name VALUE", "--name=VALUE" and "--flag".
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/BodyUnits.h"
#include "cli/CommandSupport.h"

namespace kelvora::cli {

// One option of a command and the text given for it (the last one counts); a flag takes no
// text and is given the empty one.
struct Option {
  std::string_view name;
  bool required;
  std::optional<std::string> value;
  bool flag = false;
};

// Reads args into options; "--" ends the options. Other words are operands, which only a
// command that takes files accepts (operands not null). On a usage error writes it and sets
// status.
bool ReadOptions(Io io, std::string_view command, Args args, std::span<Option> options,
                 std::vector<std::string>* operands, int& status);

// --units us|metric: the units of the body weights and heights a command takes and shows.
Option UnitsOption();
// The word of the units option in any case, else the units the program's settings choose
// (Options > Units). Nothing, after the usage error, for another word.
std::optional<UnitSystem> UnitsOf(Io io, std::string_view command, const Option& option,
                                  int& status);

}  // namespace kelvora::cli
