#include "food/PersonalFoodWriter.h"

#include <algorithm>
#include <cstdint>
#include <system_error>
#include <utility>

#include "base/Catalogue.h"
#include "base/StringTable.h"
#include "base/UnicodeText.h"
#include "food/FoodTable.h"
#include "food/PersonalFoodFile.h"

namespace kelvora {
namespace {

constexpr char32_t kLastC0Control = 0x1F;
constexpr char32_t kDelete = 0x7F;
constexpr char32_t kFirstC1Control = 0x80;
constexpr char32_t kLastC1Control = 0x9F;

bool IsControl(char32_t c) {
  return c <= kLastC0Control || c == kDelete || (c >= kFirstC1Control && c <= kLastC1Control);
}

// "a personal food's calories must be 0 to 32767, not 40000": one text a nutrient, as a
// translation may need another word order or case for each.
std::string_view OutOfRangeText(Nutrient n) {
  switch (n) {
    case Nutrient::Weight:
      return Tr("a personal food's weight must be %1 to %2, not %3");
    case Nutrient::Calories:
      return Tr("a personal food's calories must be %1 to %2, not %3");
    case Nutrient::Protein:
      return Tr("a personal food's protein must be %1 to %2, not %3");
    case Nutrient::Carbohydrate:
      return Tr("a personal food's carbohydrate must be %1 to %2, not %3");
    case Nutrient::Fat:
      break;
  }
  return Tr("a personal food's fat must be %1 to %2, not %3");
}

}  // namespace

std::optional<std::string> PersonalNameProblem(std::string_view name) {
  if (name.empty()) return std::string(Tr("a food needs a name"));
  for (std::size_t pos = 0, length = 0; pos < name.size(); pos += length) {
    const char32_t c = CharacterAt(name, pos, length);
    if (c == '"')
      return std::string(
          Tr("a food's name cannot hold a double quote (\"), which ends the name in "
             "the personal food file"));
    if (c == kNoCharacter || IsControl(c))
      return std::string(
          Tr("a food's name cannot hold a tab, a line end or another control character"));
  }
  return std::nullopt;
}

std::optional<std::string> PersonalFoodLine(std::string_view name, const NutrientValues& values,
                                            std::string* why) {
  const auto refuse = [why](std::string reason) {
    if (why) *why = std::move(reason);
    return std::nullopt;
  };
  if (auto problem = PersonalNameProblem(name)) return refuse(std::move(*problem));
  std::string line = "\"" + std::string(name) + "\"";
  for (const Nutrient n : kNutrients) {
    // A weight of 0 would read as kUnsetPersonalWeight.
    const std::int32_t least = n == Nutrient::Weight ? 1 : 0;
    if (values[n] < least || values[n] > kMaxPersonalValue)
      return refuse(FormatText(
          OutOfRangeText(n),
          {std::to_string(least), std::to_string(kMaxPersonalValue), std::to_string(values[n])}));
    line += ',' + std::to_string(values[n]);
  }
  // The line end counts as one character.
  if (line.size() + 1 > kPersonalLineLimit)
    return refuse(FormatText(Tr("the food's line would be %1 characters long, and a line of the "
                                "personal food file has at most %2; shorten the name or the "
                                "portion by %3"),
                             {std::to_string(line.size() + 1), std::to_string(kPersonalLineLimit),
                              std::to_string(line.size() + 1 - kPersonalLineLimit)}));
  return line;
}

FileError PersonalFoodEdit::Open(const std::filesystem::path& path,
                                 std::chrono::milliseconds wait) {
  path_ = path;
  if (FileError error = lock_.Acquire(path, wait); error != FileError::None) return error;
  std::string bytes;
  bool missing = false;
  if (FileError error = ReadRegularFileIfAny(path, kMaxPersonalFileBytes, bytes, &missing);
      error != FileError::None)
    return error;
  if (bytes.size() > kMaxPersonalFileBytes) {
    tooLarge_ = true;
    return FileError::Other;
  }
  existed_ = !missing;
  original_ = bytes;
  bytes_ = std::move(bytes);
  Index();
  return FileError::None;
}

void PersonalFoodEdit::Index() {
  // One more than can have a code, to tell a full file.
  spans_ = SplitPersonalLines(bytes_, kMaxPersonalLines + 1);
  names_.clear();
  names_.reserve(std::min(spans_.size(), kMaxPersonalLines));
  for (std::size_t i = 0; i < spans_.size() && i < kMaxPersonalLines; ++i) {
    const PersonalLineSpan& span = spans_[i];
    names_.push_back(LineName(std::string_view(bytes_).substr(span.start, span.length)));
  }
}

std::string PersonalFoodEdit::LineName(std::string_view line) {
  return PersonalFoodName(TextAsUtf8(line));
}

std::optional<std::size_t> PersonalFoodEdit::FindName(std::string_view name,
                                                      std::optional<std::size_t> except) const {
  const std::string wanted = FoldedText(name);
  std::string folded;  // one buffer for every line's name
  for (std::size_t i = 0; i < names_.size(); ++i) {
    folded.clear();
    AppendFolded(folded, names_[i]);
    if (folded == wanted && i != except) return i;
  }
  return std::nullopt;
}

FileError PersonalFoodEdit::Save(std::string bytes) {
  if (FileError error = SaveFileAtomically(path_, TextBytes(bytes)); error != FileError::None)
    return error;
  bytes_ = std::move(bytes);
  // The lines keep their names but for the one changed, which the caller names.
  spans_ = SplitPersonalLines(bytes_, kMaxPersonalLines + 1);
  names_.resize(std::min(spans_.size(), kMaxPersonalLines));
  return FileError::None;
}

FileError PersonalFoodEdit::Append(std::string_view line, std::size_t* index) {
  if (spans_.size() >= kMaxPersonalLines) return FileError::BadIndex;
  std::string bytes = bytes_;
  // The last line gets its line end first, unless it is a whole line of the limit's length
  // already, after which the reader starts a new line anyway.
  if (!spans_.empty()) {
    const PersonalLineSpan& last = spans_.back();
    if (last.next == last.start + last.length && last.length < kPersonalLineLimit) bytes += '\n';
  }
  bytes += line;
  bytes += '\n';
  const std::size_t added = spans_.size();
  if (FileError error = Save(std::move(bytes)); error != FileError::None) return error;
  names_[added] = LineName(line);
  if (index) *index = added;
  return FileError::None;
}

FileError PersonalFoodEdit::Replace(std::size_t index, std::string_view line) {
  if (index >= names_.size()) return FileError::BadIndex;
  const PersonalLineSpan& span = spans_[index];
  // The old line's own line end stays; a piece of a longer line, which has none, gets one.
  std::string_view lineEnd = std::string_view(bytes_).substr(span.start + span.length,
                                                             span.next - span.start - span.length);
  if (lineEnd.empty()) lineEnd = "\n";
  std::string bytes = bytes_.substr(0, span.start);
  bytes += line;
  bytes += lineEnd;
  bytes.append(bytes_, span.next);
  if (FileError error = Save(std::move(bytes)); error != FileError::None) return error;
  names_[index] = LineName(line);
  return FileError::None;
}

FileError PersonalFoodEdit::Restore() {
  if (existed_) {
    if (FileError error = SaveFileAtomically(path_, TextBytes(original_)); error != FileError::None)
      return error;
    bytes_ = original_;
    Index();
    return FileError::None;
  }
  // The change made the file: it goes again. A link to it stays, as the save kept it.
  std::filesystem::path target;
  if (FileError error = ResolveLinks(path_, target); error != FileError::None) return error;
  std::error_code error;
  std::filesystem::remove(target, error);
  if (error) return FileErrorFromErrno(error.value(), FileAction::Save);
  bytes_.clear();
  Index();
  return FileError::None;
}

}  // namespace kelvora
