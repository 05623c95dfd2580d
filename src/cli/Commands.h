// kvtool, the command-line companion: looks up foods and reads, totals, exports and edits day
// files.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "cli/ExitStatus.h"

namespace kelvora::cli {

class ProcessEnd;

// Runs kvtool with args (without the program name); personal foods come from
// "userfood.txt" in the current folder. A run whose process ends right after it gives
// processEnd (cli/PdfOutput.h) for what is left to that end.
int RunKvtool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
              ProcessEnd* processEnd = nullptr);

}  // namespace kelvora::cli
