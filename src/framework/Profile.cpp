#include "framework/Profile.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <optional>
#include <vector>

namespace kelvora {
namespace {

// The file is small; anything past this is not ours and is neither read nor kept.
constexpr qint64 kMaxFileBytes = 1 << 20;
// Longer lines are kept as they are but never taken for a section or a key.
constexpr qsizetype kMaxLineBytes = 16 * 1024;
constexpr unsigned kMaxIntValue = 0xFFFF;
constexpr int kDecimalBase = 10;
constexpr char kQuote = '"';
const char* const kDefaultProgramName = "kelvora";
const char* const kProfileSuffix = ".ini";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

QByteArray TrimBlanks(QByteArray text) {
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  return text.mid(begin, end - begin);
}

// The file as lines, each without its '\n' (a '\r' before it stays in the line).
struct ProfileText {
  bool exists = false;
  std::vector<QByteArray> lines;
  QByteArray newLine = "\n";
};

enum class LineKind { Other, Section, Key };

struct ParsedLine {
  LineKind kind = LineKind::Other;
  QString name;      // section or key name
  QByteArray value;  // raw text after '=' for a key
};

ParsedLine Parse(QByteArray line) {
  ParsedLine parsed;
  if (line.endsWith('\r')) line.chop(1);
  if (line.size() > kMaxLineBytes) return parsed;
  const QByteArray trimmed = TrimBlanks(line);
  if (trimmed.isEmpty() || trimmed[0] == ';' || trimmed[0] == '#') return parsed;
  if (trimmed[0] == '[') {
    const qsizetype close = trimmed.indexOf(']');
    if (close < 0) return parsed;
    parsed.kind = LineKind::Section;
    parsed.name = QString::fromUtf8(TrimBlanks(trimmed.mid(1, close - 1)));
    return parsed;
  }
  const qsizetype equals = trimmed.indexOf('=');
  if (equals <= 0) return parsed;
  parsed.kind = LineKind::Key;
  parsed.name = QString::fromUtf8(TrimBlanks(trimmed.left(equals)));
  parsed.value = trimmed.mid(equals + 1);
  return parsed;
}

bool SameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// False when the file exists but cannot be read.
bool ReadProfile(const QString& path, ProfileText& text) {
  const QFileInfo info(path);
  if (!info.exists()) return true;
  // A folder, a pipe or a device is not a settings file; reading one could block.
  if (!info.isFile()) return false;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  text.exists = true;
  QByteArray bytes = file.read(kMaxFileBytes + 1);
  if (bytes.size() > kMaxFileBytes) {
    bytes.truncate(kMaxFileBytes);
    const qsizetype lastNewLine = bytes.lastIndexOf('\n');
    bytes.truncate(lastNewLine < 0 ? 0 : lastNewLine + 1);
  }
  if (bytes.isEmpty()) return true;
  if (bytes.endsWith('\n')) bytes.chop(1);
  for (QByteArray& line : bytes.split('\n')) text.lines.push_back(std::move(line));
  if (!text.lines.empty() && text.lines.front().endsWith('\r')) text.newLine = "\r\n";
  return true;
}

// Where a key sits: the first section of that name, the key's line in it (or none),
// and the line after which a new key of the section goes.
struct KeyPlace {
  std::optional<std::size_t> section;
  std::optional<std::size_t> key;
  std::size_t insertAfter = 0;
  QByteArray value;
};

KeyPlace Find(const ProfileText& text, const QString& section, const QString& key) {
  KeyPlace place;
  for (std::size_t i = 0; i < text.lines.size(); ++i) {
    const ParsedLine line = Parse(text.lines[i]);
    if (!place.section) {
      if (line.kind == LineKind::Section && SameName(line.name, section)) {
        place.section = i;
        place.insertAfter = i;
      }
      continue;
    }
    if (line.kind == LineKind::Section) break;
    if (!text.lines[i].trimmed().isEmpty()) place.insertAfter = i;
    if (line.kind == LineKind::Key && !place.key && SameName(line.name, key)) {
      place.key = i;
      place.value = line.value;
    }
  }
  return place;
}

// Blanks around a value are not part of it unless it is quoted.
QString DecodeValue(const QByteArray& raw) {
  QByteArray value = TrimBlanks(raw);
  if (value.size() >= 2 && value.front() == kQuote && value.back() == kQuote)
    value = value.mid(1, value.size() - 2);
  return QString::fromUtf8(value);
}

bool FitsOnOneLine(const QByteArray& text) {
  return !text.contains('\n') && !text.contains('\r') && !text.contains('\0');
}

QByteArray EncodeValue(const QString& value) {
  QByteArray bytes = value.toUtf8();
  const bool quote = !bytes.isEmpty() &&
                     (IsBlank(bytes.front()) || IsBlank(bytes.back()) ||
                      (bytes.size() >= 2 && bytes.front() == kQuote && bytes.back() == kQuote));
  if (quote) bytes = kQuote + bytes + kQuote;
  return bytes;
}

bool ValidName(const QString& name, char forbidden) {
  const QByteArray bytes = name.toUtf8();
  return !bytes.isEmpty() && FitsOnOneLine(bytes) && !bytes.contains(forbidden);
}

bool ValidKey(const QString& key) {
  return ValidName(key, '=') && !key.startsWith('[') && !key.startsWith(';') &&
         !key.startsWith('#');
}

std::optional<QString> ReadValue(const QString& path, const QString& section, const QString& key) {
  ProfileText text;
  if (!ReadProfile(path, text) || !text.exists) return std::nullopt;
  const KeyPlace place = Find(text, section, key);
  if (!place.key) return std::nullopt;
  return DecodeValue(place.value);
}

bool WriteLine(const QString& path, const QString& section, const QString& key,
               const std::optional<QByteArray>& value) {
  if (!ValidName(section, ']') || !ValidKey(key)) return false;
  if (value && !FitsOnOneLine(*value)) return false;

  ProfileText text;
  if (!ReadProfile(path, text)) return false;  // never overwrite what could not be read
  const KeyPlace place = Find(text, section, key);
  const auto newLine = [&](const QByteArray& line) {
    return text.newLine.size() > 1 ? line + '\r' : line;
  };
  if (!value) {
    if (!place.key) return true;
    text.lines.erase(text.lines.begin() + static_cast<std::ptrdiff_t>(*place.key));
  } else {
    const QByteArray line = newLine(key.toUtf8() + '=' + *value);
    if (place.key) {
      if (text.lines[*place.key] == line) return true;
      text.lines[*place.key] = line;
    } else if (place.section) {
      text.lines.insert(text.lines.begin() + static_cast<std::ptrdiff_t>(place.insertAfter + 1),
                        line);
    } else {
      if (!text.lines.empty() && !text.lines.back().trimmed().isEmpty())
        text.lines.push_back(newLine({}));
      text.lines.push_back(newLine('[' + section.toUtf8() + ']'));
      text.lines.push_back(line);
    }
  }

  QByteArray bytes;
  for (const QByteArray& line : text.lines) bytes += line + '\n';

  const QFileInfo info(path);
  if (!QDir().mkpath(info.absolutePath())) return false;
  // QSaveFile writes a temporary file beside the target, syncs it and renames it over.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  if (file.write(bytes) != bytes.size()) return false;  // the temporary file is dropped
  return file.commit();
}

// Strict decimal digits only, so "42abc", "-5", "0x10" and "70000" all read as the default.
std::optional<std::uint16_t> ParseUnsigned16(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  unsigned value = 0;
  for (const QChar c : trimmed) {
    if (c < u'0' || c > u'9') return std::nullopt;
    value = value * kDecimalBase + static_cast<unsigned>(c.unicode() - u'0');
    if (value > kMaxIntValue) return std::nullopt;
  }
  return static_cast<std::uint16_t>(value);
}

}  // namespace

Profile::Profile(QString filePath) : path_(std::move(filePath)) {}

QString Profile::DefaultPath() {
  QString folder = qEnvironmentVariable("XDG_CONFIG_HOME");
  if (folder.isEmpty() || QDir::isRelativePath(folder)) folder = QDir::homePath() + "/.config";
  QString program;
  if (QCoreApplication::instance() != nullptr)
    program = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName().toLower();
  if (program.isEmpty()) program = kDefaultProgramName;
  return QDir(folder).filePath(program + kProfileSuffix);
}

std::uint16_t Profile::GetInt(const QString& section, const QString& key, std::uint16_t def) const {
  const std::optional<QString> value = ReadValue(path_, section.trimmed(), key.trimmed());
  if (!value) return def;
  return ParseUnsigned16(*value).value_or(def);
}

bool Profile::WriteInt(const QString& section, const QString& key, int value) {
  return WriteLine(path_, section.trimmed(), key.trimmed(), QByteArray::number(value));
}

QString Profile::GetString(const QString& section, const QString& key, const QString& def) const {
  return ReadValue(path_, section.trimmed(), key.trimmed()).value_or(def);
}

bool Profile::WriteString(const QString& section, const QString& key, const QString& value) {
  if (value.isNull()) return WriteLine(path_, section.trimmed(), key.trimmed(), std::nullopt);
  return WriteLine(path_, section.trimmed(), key.trimmed(), EncodeValue(value));
}

Profile& AppProfile() {
  static Profile profile(Profile::DefaultPath());
  return profile;
}

void SetAppProfilePath(const QString& filePath) {
  AppProfile() = Profile(filePath.isEmpty() ? Profile::DefaultPath() : filePath);
}

}  // namespace kelvora
