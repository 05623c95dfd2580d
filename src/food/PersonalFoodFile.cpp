#include "food/PersonalFoodFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <span>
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
// A search of the file reads it in parts of this size.
constexpr std::size_t kSearchBuffer = std::size_t{64} << 10;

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

// The name within that text: from its second character to the next double quote. Each search
// runs over the name alone but the first, which finds where the name ends.
std::string_view NameOf(std::string_view line) {
  if (line.size() < 2 || line[0] == '\0' || line[0] == '\n')
    return line.substr(std::min<std::size_t>(1, line.size()), 0);
  const char* const begin = line.data() + 1;
  const char* end = line.data() + line.size();
  if (const void* quote = std::memchr(begin, '"', static_cast<std::size_t>(end - begin)))
    end = static_cast<const char*>(quote);
  if (const void* nul = std::memchr(begin, '\0', static_cast<std::size_t>(end - begin)))
    end = static_cast<const char*>(nul);
  if (const void* lineEnd = std::memchr(begin, '\n', static_cast<std::size_t>(end - begin))) {
    end = static_cast<const char*>(lineEnd);
    if (end > begin && end[-1] == '\r') --end;
  }
  return {begin, static_cast<std::size_t>(end - begin)};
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

// Splits a file's bytes into the lines the program reads (SplitPersonalLines), given whole
// or in parts: with more of the file to come it stops before a line of the file whose end it
// has not been given, so that a line is split knowing all of it.
class LineSplitter {
 public:
  explicit LineSplitter(std::size_t most) : left_(most) {}
  bool Full() const { return left_ == 0; }

  // Calls read(span) for the lines of bytes, which start a line of the file; gives where it
  // stopped (bytes.size() when it took them all).
  template <typename Read>
  std::size_t Split(std::string_view bytes, bool more, Read read) {
    constexpr std::size_t kUnknown = std::string_view::npos;
    std::size_t lineStart = 0;  // of the line of the file pos is in
    std::size_t lineEnd = kUnknown;
    bool lineChecked = false;  // whether lineIsUtf8 says so yet
    bool lineIsUtf8 = false;
    std::size_t pos = 0;
    for (; pos < bytes.size() && left_ > 0; --left_) {
      const char* p = bytes.data() + pos;
      const std::size_t available = bytes.size() - pos;
      const void* found = std::memchr(p, '\n', std::min(available, kLineWindow));
      if (found != nullptr) {
        const auto before = static_cast<std::size_t>(static_cast<const char*>(found) - p);
        const std::size_t content = before > 0 && p[before - 1] == '\r' ? before - 1 : before;
        if (content + 1 <= kPersonalLineLimit) {
          read(PersonalLineSpan{pos, content, pos + before + 1});
          pos += before + 1;
          lineStart = pos;
          lineEnd = kUnknown;
          lineChecked = false;
          continue;
        }
      }
      // A line longer than a read, or not ended yet.
      if (lineEnd == kUnknown) {
        if (found == nullptr) found = std::memchr(p, '\n', available);
        if (found == nullptr && more) break;
        lineEnd = found ? static_cast<std::size_t>(static_cast<const char*>(found) - bytes.data())
                        : bytes.size();
      }
      // A full read. In a UTF-8 line it ends before the character it would cut.
      std::size_t length = std::min(available, kPersonalLineLimit);
      if (length < available && IsContinuationByte(p[length])) {
        if (!lineChecked) lineIsUtf8 = IsValidUtf8(bytes.substr(lineStart, lineEnd - lineStart));
        lineChecked = true;
        if (lineIsUtf8) {
          std::size_t boundary = length;
          while (boundary > 0 && IsContinuationByte(p[boundary])) --boundary;
          if (boundary > 0) length = boundary;
        }
      }
      read(PersonalLineSpan{pos, length, pos + length});
      pos += length;
    }
    return pos;
  }

 private:
  std::size_t left_;
};

// Calls with(name) with the name of a line as read, decoded.
template <typename With>
void WithName(std::string_view line, With with) {
  if (IsValidUtf8(line)) return with(NameOf(line));
  const std::string decoded = TextAsUtf8(line);
  with(NameOf(decoded));
}

// Folds the name of a line as read into names.
void AddFoldedName(FoldedTexts& names, std::string_view line) {
  // An ASCII name reads the same whatever its line is decoded as.
  if (names.AddAscii(NameOf(line))) return;
  WithName(line, [&names](std::string_view name) { names.Add(name); });
}

}  // namespace

std::string PersonalFoodName(std::string_view line) { return std::string(NameOf(line)); }

namespace {

// A food's name without the portion in parentheses at its end, folded.
std::string FoldedFoodName(std::string_view line) {
  std::string folded;
  WithName(line, [&folded](std::string_view name) {
    name = TrimBlanks(name);
    if (name.ends_with(')'))
      if (const std::size_t open = name.rfind('('); open != std::string_view::npos)
        name = TrimBlanks(name.substr(0, open));
    folded = FoldedText(name);
  });
  return folded;
}

}  // namespace

bool SamePersonalFood(std::string_view line, std::string_view other) {
  return FoldedFoodName(LineText(line)) == FoldedFoodName(LineText(other));
}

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
  LineSplitter(most).Split(bytes, false,
                           [&spans](const PersonalLineSpan& span) { spans.push_back(span); });
  return spans;
}

namespace {

// The search of a part of the file that is ASCII through and through, where folding is
// lowering: the part is searched once as one text, lowered as it is compared, and a match
// counts where it lies within a name. False, having found nothing, for a part with other
// characters.
bool SearchAsciiPart(std::string_view part, std::span<const PersonalLineSpan> lines,
                     std::size_t first, std::string_view folded,
                     const PersonalFoodFile::NameVisit& visit) {
  if (!IsAscii(part)) return false;
  // Folded text beyond ASCII is in no ASCII name.
  if (!IsAscii(folded)) return true;
  for (std::size_t pos = 0; pos < part.size();) {
    const std::size_t hit = FindFoldedAscii(part.substr(pos), folded);
    if (hit == std::string_view::npos) break;
    const std::size_t at = pos + hit;
    const auto line = std::prev(std::upper_bound(
        lines.begin(), lines.end(), at,
        [](std::size_t offset, const PersonalLineSpan& span) { return offset < span.start; }));
    const std::string_view name = NameOf(part.substr(line->start, line->length));
    const auto nameStart = static_cast<std::size_t>(name.data() - part.data());
    if (at < nameStart) {
      pos = nameStart;
    } else if (at + folded.size() <= nameStart + name.size()) {
      visit(first + static_cast<std::size_t>(line - lines.begin()), name);
      pos = line->next;
    } else {
      pos = line->next;  // past this name
    }
  }
  return true;
}

// The search of a part of the file name by name, each folded as it is decoded.
void SearchEachName(std::string_view part, std::span<const PersonalLineSpan> lines,
                    std::size_t first, std::string_view folded, FoldedTexts& names,
                    const PersonalFoodFile::NameVisit& visit) {
  names.clear();
  for (const PersonalLineSpan& line : lines)
    AddFoldedName(names, part.substr(line.start, line.length));
  names.ForEachContaining(folded, [&](std::size_t i) {
    WithName(part.substr(lines[i].start, lines[i].length),
             [&](std::string_view name) { visit(first + i, name); });
  });
}

}  // namespace

bool SearchPersonalFoodFile(const std::filesystem::path& path, std::string_view folded,
                            const PersonalFoodFile::NameVisit& visit) {
  FileDescriptor file;
  if (OpenRegularFile(path, file) != FileError::None) return false;
  std::string buffer(kSearchBuffer, '\0');
  std::size_t filled = 0;
  std::size_t left = kMaxPersonalFileBytes + 1;  // as much as PersonalFoodFile reads
  std::size_t first = 0;                         // index of the first line in buffer
  bool end = false;
  LineSplitter splitter(kMaxPersonalLines);
  std::vector<PersonalLineSpan> lines;
  FoldedTexts names;
  while (!splitter.Full()) {
    while (!end && filled < buffer.size()) {
      const ssize_t n =
          ::read(file.get(), buffer.data() + filled, std::min(buffer.size() - filled, left));
      if (n < 0 && errno == EINTR) continue;
      end = n <= 0;  // what could be read is searched
      if (end) break;
      filled += static_cast<std::size_t>(n);
      left -= static_cast<std::size_t>(n);
      end = left == 0;
    }
    const std::string_view bytes(buffer.data(), filled);
    lines.clear();
    const std::size_t used = splitter.Split(
        bytes, !end, [&lines](const PersonalLineSpan& span) { lines.push_back(span); });
    const std::string_view part = bytes.substr(0, used);
    if (!SearchAsciiPart(part, lines, first, folded, visit))
      SearchEachName(part, lines, first, folded, names, visit);
    first += lines.size();
    if (end) break;
    std::memmove(buffer.data(), buffer.data() + used, filled - used);
    filled -= used;
    // A line of the file longer than the buffer: room for all of it.
    if (filled == buffer.size()) buffer.resize(2 * buffer.size());
  }
  return true;
}

PersonalFoodFile::PersonalFoodFile(std::filesystem::path path) : path_(std::move(path)) {
  std::optional<std::string> bytes = ReadFoods(path_);
  if (!bytes) return;
  open_ = true;
  std::size_t end = 0;
  LineSplitter(kMaxPersonalLines).Split(*bytes, false, [&](const PersonalLineSpan& span) {
    lines_.push_back(
        {static_cast<std::uint32_t>(span.start), static_cast<std::uint32_t>(span.length)});
    end = span.next;
  });
  bytes->resize(end);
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

std::string_view PersonalFoodFile::LineBytes(std::size_t index) const {
  return std::string_view(bytes_).substr(lines_[index].start, lines_[index].length);
}

template <typename With>
auto PersonalFoodFile::WithText(std::size_t index, With with) const {
  const std::string_view bytes = LineBytes(index);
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
    WithName(LineBytes(i), [&](std::string_view name) { visit(i, name); });
}

void PersonalFoodFile::FoldNewNames() const {
  const std::size_t first = folded_.size();
  if (first == lines_.size()) return;
  // Names are most of their lines, and their folded forms as long, but for a few letters.
  folded_.reserve(lines_.size(), folded_.bytes() + bytes_.size() - lines_[first].start);
  for (std::size_t i = first; i < lines_.size(); ++i) AddFoldedName(folded_, LineBytes(i));
}

void PersonalFoodFile::SearchFolded(std::string_view folded, const NameVisit& visit) const {
  folded_.ForEachContaining(folded, [&](std::size_t index) {
    WithName(LineBytes(index), [&](std::string_view name) { visit(index, name); });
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
  if (known.starts_with(now) && (now.size() < known.size() || open_)) return {};
  const std::vector<PersonalLineSpan> spans = SplitPersonalLines(now);
  const auto changedElsewhere = [this] {
    following_ = false;
    return PersonalFoodsGrowth{0, true, 0, {}};
  };
  if (spans.size() < lines_.size()) return changedElsewhere();
  // Each line read is there as it was, or rewritten in place as the same food.
  std::vector<std::size_t> rewritten;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const std::string_view before = LineBytes(i);
    const std::string_view after = now.substr(spans[i].start, spans[i].length);
    if (before == after) continue;
    if (!SamePersonalFood(before, after)) return changedElsewhere();
    rewritten.push_back(i);
  }
  const std::size_t first = lines_.size();
  const std::size_t added = spans.size() - first;
  std::vector<LineSpan> lines;
  lines.reserve(spans.size());
  for (const PersonalLineSpan& span : spans)
    lines.push_back(
        {static_cast<std::uint32_t>(span.start), static_cast<std::uint32_t>(span.length)});
  bytes->resize(spans.empty() ? 0 : spans.back().next);
  const std::unique_lock lock(mutex_);
  open_ = true;
  // Line ends may have changed too: the lines are those of the file as it is now.
  bytes_ = std::move(*bytes);
  lines_ = std::move(lines);
  if (!rewritten.empty()) folded_.KeepFirst(std::min(folded_.size(), rewritten.front()));
  return {added, false, added > 0 ? first : 0, std::move(rewritten)};
}

}  // namespace kelvora
