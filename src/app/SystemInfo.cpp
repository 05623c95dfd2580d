/*
 * Gathers free memory, floating-point support and free disk space, and turns them into display
 * text. FromSystem bundles readers that query the system anew at each call, while the parsers work
 * on text passed to them and open no files. An amount that cannot be read travels as an empty
 * optional until KilobytesText shows it as unavailable.
 */
#include "app/SystemInfo.h"

#include <sys/statvfs.h>

#include <QFile>
#include <QList>

#include "framework/Texts.h"
#include "ids/StringIds.h"

namespace kelvora {
namespace {

constexpr int kKilobyteShift = 10;
constexpr std::uint64_t kBytesPerKilobyte = 1024;
// /proc files are small; read no more than this of them.
constexpr qint64 kProcReadLimit = 256 * 1024;

// A file that cannot be opened gives empty bytes, which the parsers take differently: no memory
// figure, but a floating-point unit counted as present.
QByteArray ReadProcFile(const char* path) {
  QFile file(QString::fromLatin1(path));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.read(kProcReadLimit);
}

QString KilobytesText(int formatId, std::optional<std::uint64_t> bytes) {
  if (!bytes) return LoadText(ids::kStrUnavailable);
  QString text = LoadText(formatId);
  return text.replace(QStringLiteral("%lu"), QString::number(*bytes >> kKilobyteShift));
}

std::optional<std::uint64_t> StatvfsFreeBytes() {
  struct statvfs fs {};
  if (statvfs(".", &fs) != 0) return std::nullopt;
  // f_bavail counts blocks of f_frsize bytes; both are widened first so that the product is
  // computed in 64 bits.
  return static_cast<std::uint64_t>(fs.f_bavail) * static_cast<std::uint64_t>(fs.f_frsize);
}

}  // namespace

std::optional<std::uint64_t> MemAvailableBytes(const QByteArray& meminfo) {
  for (const QByteArray& line : meminfo.split('\n')) {
    if (!line.startsWith("MemAvailable:")) continue;
    // "MemAvailable:   2048 kB" splits into "2048" and "kB", which gives 2048 * 1024 = 2097152
    // bytes. A missing part reads as an empty array.
    const QList<QByteArray> parts = line.mid(line.indexOf(':') + 1).simplified().split(' ');
    bool ok = false;
    const std::uint64_t value = parts.value(0).toULongLong(&ok);
    if (!ok) return std::nullopt;
    const QByteArray unit = parts.value(1).toLower();
    if (unit == "kb") return value * kBytesPerKilobyte;
    if (unit.isEmpty()) return value;
    return std::nullopt;
  }
  return std::nullopt;
}

bool CpuInfoHasFpu(const QByteArray& cpuinfo) {
  bool sawFlags = false;
  for (const QByteArray& line : cpuinfo.split('\n')) {
    const qsizetype colon = line.indexOf(':');
    if (colon < 0) continue;
    const QByteArray name = line.left(colon).trimmed();
    if (name != "flags" && name != "Features") continue;
    sawFlags = true;
    // Split into whole words, so that "fpu_exception" alone does not pass for "fpu".
    const QList<QByteArray> flags = line.mid(colon + 1).simplified().split(' ');
    // ARM lists its floating-point unit as "fp" or "vfp".
    if (flags.contains("fpu") || flags.contains("fp") || flags.contains("vfp")) return true;
  }
  return !sawFlags;
}

SystemFacts SystemFacts::FromSystem() {
  return SystemFacts{
      [] { return MemAvailableBytes(ReadProcFile("/proc/meminfo")); },
      [] { return CpuInfoHasFpu(ReadProcFile("/proc/cpuinfo")); },
      [] { return StatvfsFreeBytes(); },
  };
}

QString FreeMemoryText(std::optional<std::uint64_t> bytes) {
  return KilobytesText(ids::kStrMemoryFree, bytes);
}

QString FreeDiskText(std::optional<std::uint64_t> bytes) {
  return KilobytesText(ids::kStrDiskFree, bytes);
}

QString CoprocessorText(bool present) {
  return LoadText(present ? ids::kStrPresent : ids::kStrNotPresent);
}

}  // namespace kelvora
