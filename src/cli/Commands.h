// kvtool, the command-line companion: looks up foods and reads, totals, exports and edits day
// files.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace kelvora::cli {

// Exit statuses.
inline constexpr int kExitOk = 0;
inline constexpr int kExitRefused = 1;    // nothing found, no such food, no such entry, day full
inline constexpr int kExitFileError = 2;  // a day file could not be read or written
inline constexpr int kExitUsage = 64;     // wrong usage (EX_USAGE)
inline constexpr int kExitInternal = 70;  // an unexpected failure (EX_SOFTWARE)
inline constexpr int kExitOutput = 74;    // the output could not be written (EX_IOERR)

// Runs kvtool with args (without the program name); personal foods come from
// "userfood.txt" in the current folder.
int RunKvtool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The usage text, every line ending in "\n".
std::string UsageText();

}  // namespace kelvora::cli
