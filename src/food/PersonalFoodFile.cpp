#include "food/PersonalFoodFile.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "base/AsciiText.h"
#include "base/AtomicFile.h"
#include "base/FileError.h"
#include "base/UnicodeText.h"

namespace kelvora {
namespace {

// Bytes needed to see where a line of kPersonalLineLimit characters ends: its
// characters plus a CR LF line end, which counts as one character.
constexpr std::size_t kLineWindow = kPersonalLineLimit + 1;
// The most bytes the lines that can have a code take; the rest of a larger file is not read.
constexpr std::size_t kMaxPersonalFileBytes = kMaxPersonalLines * kLineWindow;

bool IsContinuationByte(char c) {
  constexpr unsigned kTopBits = 0xC0;
  constexpr unsigned kContinuation = 0x80;
  return (static_cast<unsigned char>(c) & kTopBits) == kContinuation;
}

// The text of a line as the original saw it: a C string without its line end.
std::string_view LineText(std::string_view line) {
  if (const void* nul = std::memchr(line.data(), '\0', line.size()))
    line = line.substr(0, static_cast<std::size_t>(static_cast<const char*>(nul) - line.data()));
  if (const void* end = std::memchr(line.data(), '\n', line.size())) {
    std::size_t length = static_cast<std::size_t>(static_cast<const char*>(end) - line.data());
    if (length > 0 && line[length - 1] == '\r') --length;
    line = line.substr(0, length);
  }
  return line;
}

std::string_view NameOf(std::string_view line) {
  const std::string_view text = LineText(line);
  if (text.empty()) return {};
  const std::string_view rest = text.substr(1);
  return rest.substr(0, rest.find('"'));
}

// What follows the name: empty when the name is not closed.
std::string_view AfterName(std::string_view line) {
  if (line.empty()) return {};
  const std::size_t quote = line.find('"', 1);
  return quote == std::string_view::npos ? std::string_view{} : line.substr(quote + 1);
}

// A decimal integer as atoi reads it, limited to 0..kMaxPersonalValue.
std::int32_t ReadNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (negative) return 0;
  const std::uint64_t value = ReadLeadingDigits(text.substr(i), kMaxPersonalValue).value;
  return static_cast<std::int32_t>(std::min<std::uint64_t>(value, kMaxPersonalValue));
}

// The file's bytes, at most what its lines with codes take; nothing when it cannot be read.
std::optional<std::string> ReadFoods(const std::filesystem::path& path) {
  std::string bytes;
  if (ReadRegularFile(path, kMaxPersonalFileBytes, bytes) != FileError::None) return std::nullopt;
  return bytes;
}

}  // namespace

std::string PersonalFoodName(std::string_view line) { return std::string(NameOf(line)); }

NutrientValues PersonalFoodLineValues(std::string_view line) {
  std::string_view rest = AfterName(LineText(line));
  std::int32_t numbers[kNutrientCount] = {};
  for (std::int32_t& number : numbers) {
    const std::size_t first = rest.find_first_not_of(',');
    if (first == std::string_view::npos) break;
    rest.remove_prefix(first);
    const std::size_t comma = rest.find(',');
    number = ReadNumber(rest.substr(0, comma));
    rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma);
  }
  NutrientValues values(numbers[0], numbers[1], numbers[2], numbers[3], numbers[4]);
  if (values.weight == 0) values.weight = kUnsetPersonalWeight;
  return values;
}

std::vector<PersonalLineSpan> SplitPersonalLines(std::string_view bytes, std::size_t most) {
  std::vector<PersonalLineSpan> spans;
  std::size_t lineStart = 0;  // of the line of the file the next read is in
  std::optional<bool> lineIsUtf8;
  for (std::size_t pos = 0; pos < bytes.size() && spans.size() < most;) {
    const char* p = bytes.data() + pos;
    const std::size_t available = bytes.size() - pos;
    if (const void* found = std::memchr(p, '\n', std::min(available, kLineWindow))) {
      const auto before = static_cast<std::size_t>(static_cast<const char*>(found) - p);
      const std::size_t content = before > 0 && p[before - 1] == '\r' ? before - 1 : before;
      if (content + 1 <= kPersonalLineLimit) {
        spans.push_back({pos, content, pos + before + 1});
        pos += before + 1;
        lineStart = pos;
        lineIsUtf8.reset();
        continue;
      }
    }
    // A full read. In a UTF-8 line it ends before the character it would cut.
    std::size_t length = std::min(available, kPersonalLineLimit);
    if (length < available && IsContinuationByte(p[length])) {
      if (!lineIsUtf8) {
        const void* end = std::memchr(p, '\n', available);
        const std::size_t lineEnd =
            end ? static_cast<std::size_t>(static_cast<const char*>(end) - bytes.data())
                : bytes.size();
        lineIsUtf8 = IsValidUtf8(bytes.substr(lineStart, lineEnd - lineStart));
      }
      if (*lineIsUtf8) {
        std::size_t boundary = length;
        while (boundary > 0 && IsContinuationByte(p[boundary])) --boundary;
        if (boundary > 0) length = boundary;
      }
    }
    spans.push_back({pos, length, pos + length});
    pos += length;
  }
  return spans;
}

PersonalFoodFile::PersonalFoodFile(std::filesystem::path path) : path_(std::move(path)) {
  std::optional<std::string> bytes = ReadFoods(path_);
  if (!bytes) return;
  open_ = true;
  const std::vector<PersonalLineSpan> spans = SplitPersonalLines(*bytes);
  lines_.reserve(spans.size());
  for (const PersonalLineSpan& span : spans)
    lines_.push_back(
        {static_cast<std::uint32_t>(span.start), static_cast<std::uint32_t>(span.length)});
  bytes->resize(spans.empty() ? 0 : spans.back().next);
  bytes_ = std::move(*bytes);
}

bool PersonalFoodFile::isOpen() const {
  const std::shared_lock lock(mutex_);
  return open_;
}

std::uint16_t PersonalFoodFile::lineCount() const {
  const std::shared_lock lock(mutex_);
  return static_cast<std::uint16_t>(lines_.size());
}

bool PersonalFoodFile::Names(FoodCode code) const {
  return code >= kFirstPersonalCode &&
         static_cast<unsigned>(code - kFirstPersonalCode) < lineCount();
}

template <typename With>
auto PersonalFoodFile::WithText(std::size_t index, With with) const {
  const LineSpan& span = lines_[index];
  const std::string_view bytes = std::string_view(bytes_).substr(span.start, span.length);
  if (IsValidUtf8(bytes)) return with(bytes);
  const std::string decoded = TextAsUtf8(bytes);
  return with(std::string_view(decoded));
}

std::optional<std::string> PersonalFoodFile::Line(std::size_t index) const {
  const std::shared_lock lock(mutex_);
  if (index >= lines_.size()) return std::nullopt;
  return WithText(index, [](std::string_view text) { return std::string(text); });
}

std::vector<std::string> PersonalFoodFile::Lines() const {
  const std::shared_lock lock(mutex_);
  std::vector<std::string> lines;
  lines.reserve(lines_.size());
  for (std::size_t i = 0; i < lines_.size(); ++i)
    WithText(i, [&lines](std::string_view text) { lines.emplace_back(text); });
  return lines;
}

std::string PersonalFoodFile::FoodText(FoodCode code) const {
  const std::shared_lock lock(mutex_);
  const std::size_t index = code - std::size_t{kFirstPersonalCode};
  if (code < kFirstPersonalCode || index >= lines_.size()) return kDeletedFoodText;
  return WithText(index, [code](std::string_view text) {
    std::string food = std::to_string(code);
    food += ';';
    food += NameOf(text);
    return food;
  });
}

NutrientValues PersonalFoodFile::FoodValues(FoodCode code) const {
  const std::shared_lock lock(mutex_);
  const std::size_t index = code - std::size_t{kFirstPersonalCode};
  if (code < kFirstPersonalCode || index >= lines_.size()) return DeletedFoodValues();
  return WithText(index, [](std::string_view text) { return PersonalFoodLineValues(text); });
}

void PersonalFoodFile::ForEachName(const NameVisit& visit) const {
  const std::shared_lock lock(mutex_);
  for (std::size_t i = 0; i < lines_.size(); ++i)
    WithText(i, [&](std::string_view text) { visit(i, NameOf(text)); });
}

void PersonalFoodFile::FoldNewNames() const {
  for (std::size_t i = folded_.size(); i < lines_.size(); ++i)
    WithText(i, [this](std::string_view text) { folded_.Add(NameOf(text)); });
}

void PersonalFoodFile::SearchFolded(std::string_view folded, const NameVisit& visit) const {
  folded_.ForEachContaining(folded, [&](std::size_t index) {
    WithText(index, [&](std::string_view text) { visit(index, NameOf(text)); });
  });
}

void PersonalFoodFile::ForEachNameContaining(std::string_view folded,
                                             const NameVisit& visit) const {
  {
    const std::shared_lock lock(mutex_);
    if (folded_.size() == lines_.size()) return SearchFolded(folded, visit);
  }
  const std::unique_lock lock(mutex_);
  FoldNewNames();
  SearchFolded(folded, visit);
}

PersonalFoodsGrowth PersonalFoodFile::Refresh() {
  const std::lock_guard look(refreshing_);
  if (!following_) return {};
  std::optional<std::string> bytes = ReadFoods(path_);
  if (!bytes) return {};
  // Only a look changes bytes_ and lines_, and this is the one: they are read unlocked here.
  const std::string_view known(bytes_);
  const std::string_view now(*bytes);
  if (!now.starts_with(known)) {
    if (known.starts_with(now)) return {};
    following_ = false;
    return {0, true};
  }
  const std::vector<PersonalLineSpan> spans = SplitPersonalLines(now);
  // The lines read must read as before: a last line without its end may have gone on.
  const bool same = spans.size() >= lines_.size() &&
                    std::equal(lines_.begin(), lines_.end(), spans.begin(),
                               [](const LineSpan& line, const PersonalLineSpan& span) {
                                 return line.start == span.start && line.length == span.length;
                               });
  if (!same) {
    following_ = false;
    return {0, true};
  }
  const std::size_t added = spans.size() - lines_.size();
  const std::unique_lock lock(mutex_);
  open_ = true;
  if (added == 0) return {};
  for (std::size_t i = lines_.size(); i < spans.size(); ++i)
    lines_.push_back(
        {static_cast<std::uint32_t>(spans[i].start), static_cast<std::uint32_t>(spans[i].length)});
  bytes->resize(spans.back().next);
  bytes_ = std::move(*bytes);
  return {added, false};
}

}  // namespace kelvora
