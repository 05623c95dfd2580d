// The exit statuses of kvtool.
#pragma once

namespace kelvora::cli {

// Exit statuses.
inline constexpr int kExitOk = 0;
inline constexpr int kExitRefused = 1;    // nothing found, no such food, no such entry, day full
inline constexpr int kExitFileError = 2;  // a day file could not be read or written
inline constexpr int kExitUsage = 64;     // wrong usage (EX_USAGE)
inline constexpr int kExitInternal = 70;  // an unexpected failure (EX_SOFTWARE)
inline constexpr int kExitOutput = 74;    // the output could not be written (EX_IOERR)

}  // namespace kelvora::cli
