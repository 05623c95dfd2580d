#include "food/PersonalFoodFile.h"

#include <algorithm>
#include <cstring>
#include <system_error>
#include <utility>

#include "base/AsciiText.h"
#include "base/UnicodeText.h"

namespace kelvora {
namespace {

// Bytes needed to see where a line of kPersonalLineLimit characters ends: its
// characters plus a CR LF line end, which counts as one character.
constexpr std::size_t kLineWindow = kPersonalLineLimit + 1;
// Read size when going through the file line after line.
constexpr std::size_t kScanChunk = std::size_t{1} << 16;
// Read size for a single line at a known start.
constexpr std::size_t kSingleLineChunk = kLineWindow + 1;

struct FileStamp {
  std::uintmax_t size;
  std::filesystem::file_time_type time;
};

// Size and time of a regular file; nothing for a missing file, a folder, a pipe or a device.
std::optional<FileStamp> StampOf(const std::filesystem::path& path) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) return std::nullopt;
  const auto time = std::filesystem::last_write_time(path, error);
  if (error) return std::nullopt;
  return FileStamp{size, time};
}

std::FILE* OpenForReading(const std::filesystem::path& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  // Reads are ours and sized per use; a stdio buffer would only add copies and
  // turn every single-line lookup into a full block read.
  if (file) std::setvbuf(file, nullptr, _IONBF, 0);
  return file;
}

// Reads lines as the text file reader of the original program did: at most
// kPersonalLineLimit characters a read, the line end (LF or CR LF) counting as one.
// It seeks before each read, so lookups in between do not disturb it, and it
// follows the owner's handle, which a lookup may replace.
class LineReader {
 public:
  LineReader(std::FILE*& file, long start, std::size_t chunk)
      : file_(file), buffer_(std::max(chunk, kLineWindow + 1)), bufferStart_(start), next_(start) {}

  // The next line's start and text without its line end; the text lives until the next call.
  bool Next(long& start, std::string_view& text) {
    Fill();
    const std::size_t available = end_ - pos_;
    if (available == 0) return false;
    const char* p = buffer_.data() + pos_;
    std::size_t length = std::min(available, kPersonalLineLimit);
    std::size_t consumed = length;
    const std::size_t window = std::min(available, kLineWindow);
    if (const void* found = std::memchr(p, '\n', window)) {
      const auto before = static_cast<std::size_t>(static_cast<const char*>(found) - p);
      const bool crlf = before > 0 && p[before - 1] == '\r';
      const std::size_t content = crlf ? before - 1 : before;
      if (content + 1 <= kPersonalLineLimit) {
        length = content;
        consumed = before + 1;
      }
    }
    start = bufferStart_ + static_cast<long>(pos_);
    text = std::string_view(p, length);
    pos_ += consumed;
    return true;
  }

 private:
  // Makes at least kLineWindow bytes available unless the file ends first.
  void Fill() {
    if (end_ - pos_ >= kLineWindow || atEnd_) return;
    std::memmove(buffer_.data(), buffer_.data() + pos_, end_ - pos_);
    bufferStart_ += static_cast<long>(pos_);
    end_ -= pos_;
    pos_ = 0;
    if (std::fseek(file_, next_, SEEK_SET) != 0) {
      atEnd_ = true;
      return;
    }
    while (end_ < kLineWindow && !atEnd_) {
      const std::size_t got = std::fread(buffer_.data() + end_, 1, buffer_.size() - end_, file_);
      if (got == 0) atEnd_ = true;
      end_ += got;
      next_ += static_cast<long>(got);
    }
  }

  std::FILE*& file_;
  std::vector<char> buffer_;
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  long bufferStart_;  // file offset of buffer_[0]
  long next_;         // file offset of the next byte to read
  bool atEnd_ = false;
};

// The text of a line as the original saw it: a C string without its line end.
std::string_view LineText(std::string_view line) {
  const std::size_t end = line.find_first_of(std::string_view("\0\n", 2));
  if (end == std::string_view::npos) return line;
  std::size_t length = end;
  if (line[end] == '\n' && end > 0 && line[end - 1] == '\r') --length;
  return line.substr(0, length);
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

}  // namespace

std::string PersonalFoodName(std::string_view line) {
  const std::string_view text = LineText(line);
  if (text.empty()) return {};
  const std::string_view rest = text.substr(1);
  return std::string(rest.substr(0, rest.find('"')));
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

PersonalFoodFile::PersonalFoodFile(std::filesystem::path path) : path_(std::move(path)) {
  // The stamp comes first so that a change made while counting shows at the next lookup.
  const std::optional<FileStamp> stamp = StampOf(path_);
  if (!stamp) return;
  file_ = OpenForReading(path_);
  if (!file_) return;
  indexedSize_ = stamp->size;
  indexedTime_ = stamp->time;
  lineCount_ = static_cast<std::uint16_t>(BuildIndex(kMaxPersonalLines));
}

PersonalFoodFile::~PersonalFoodFile() {
  if (file_) std::fclose(file_);
}

bool PersonalFoodFile::Names(FoodCode code) const {
  return code >= kFirstPersonalCode &&
         static_cast<unsigned>(code - kFirstPersonalCode) < lineCount_;
}

std::size_t PersonalFoodFile::BuildIndex(std::size_t limit) {
  lineStarts_.clear();
  LineReader reader(file_, 0, kScanChunk);
  long start = 0;
  std::string_view text;
  while (lineStarts_.size() < limit && reader.Next(start, text)) lineStarts_.push_back(start);
  lineStarts_.shrink_to_fit();
  return lineStarts_.size();
}

void PersonalFoodFile::RefreshIndex() {
  const std::optional<FileStamp> stamp = StampOf(path_);
  // Gone for the moment (an editor between delete and rename): keep what is open.
  if (!stamp) return;
  if (stamp->size == indexedSize_ && stamp->time == indexedTime_) return;
  // The path may now name another file than the one held open.
  if (std::FILE* fresh = OpenForReading(path_)) {
    std::fclose(file_);
    file_ = fresh;
  }
  indexedSize_ = stamp->size;
  indexedTime_ = stamp->time;
  BuildIndex(lineCount_);
}

std::optional<std::string> PersonalFoodFile::Line(std::size_t index) {
  if (!file_ || index >= kMaxPersonalLines) return std::nullopt;
  RefreshIndex();
  long start = 0;
  std::size_t skip = index;
  if (index < lineStarts_.size()) {
    start = lineStarts_[index];
    skip = 0;
  } else if (lineStarts_.size() < lineCount_) {
    return std::nullopt;  // the file has fewer lines now than it had at start
  } else if (!lineStarts_.empty()) {
    start = lineStarts_.back();
    skip = index - (lineStarts_.size() - 1);
  }
  LineReader reader(file_, start, skip == 0 ? kSingleLineChunk : kScanChunk);
  std::string_view text;
  for (std::size_t i = 0; i <= skip; ++i) {
    if (!reader.Next(start, text)) return std::nullopt;
  }
  return TextAsUtf8(text);
}

void PersonalFoodFile::ForEachLine(
    const std::function<bool(std::size_t, std::string_view)>& visit) {
  if (!file_) return;
  RefreshIndex();
  LineReader reader(file_, 0, kScanChunk);
  long start = 0;
  std::string_view text;
  for (std::size_t i = 0; i < lineCount_ && reader.Next(start, text); ++i) {
    if (!visit(i, TextAsUtf8(text))) break;
  }
}

std::vector<std::string> PersonalFoodFile::Lines() {
  std::vector<std::string> lines;
  ForEachLine([&lines](std::size_t, std::string_view line) {
    lines.emplace_back(line);
    return true;
  });
  return lines;
}

std::string PersonalFoodFile::FoodText(FoodCode code) {
  if (!Names(code)) return kDeletedFoodText;
  const std::optional<std::string> line = Line(code - kFirstPersonalCode);
  if (!line) return kDeletedFoodText;
  return std::to_string(code) + ";" + PersonalFoodName(*line);
}

NutrientValues PersonalFoodFile::FoodValues(FoodCode code) {
  const std::optional<std::string> line =
      Names(code) ? Line(code - kFirstPersonalCode) : std::nullopt;
  if (!line) return DeletedFoodValues();
  return PersonalFoodLineValues(*line);
}

}  // namespace kelvora
