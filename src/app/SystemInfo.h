// The three machine facts of the About box, from sources that tests can replace.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

namespace kelvora {

struct SystemFacts {
  // Bytes of memory available to programs, or nothing when the system cannot say.
  std::function<std::optional<std::uint64_t>()> freeMemory;
  // Whether the processor has a floating-point unit.
  std::function<bool()> hasFloatingPointUnit;
  // Bytes free for the user on the file system of the current folder, or nothing.
  std::function<std::optional<std::uint64_t>()> freeDiskSpace;

  // The real sources: /proc/meminfo, /proc/cpuinfo and statvfs(".").
  static SystemFacts FromSystem();
};

// "MemAvailable" of a /proc/meminfo text, in bytes.
std::optional<std::uint64_t> MemAvailableBytes(const QByteArray& meminfo);
// Whether a /proc/cpuinfo text reports the "fpu" flag. A text without any "flags" line
// counts as having one, as every x86-64 processor does.
bool CpuInfoHasFpu(const QByteArray& cpuinfo);

// The About box texts: whole KB rounded down in "%lu KB Free", or "Unavailable".
QString FreeMemoryText(std::optional<std::uint64_t> bytes);
QString FreeDiskText(std::optional<std::uint64_t> bytes);
QString CoprocessorText(bool present);

}  // namespace kelvora
