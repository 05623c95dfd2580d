/*
 * Appends folded texts to one string, each closed by a separator, and records in ends_ where each
 * one stops, so that a text's index is the order in which it was added.
 */
#include "food/FoldedTexts.h"

#include <algorithm>

#include "base/UnicodeText.h"

namespace kelvora {

void FoldedTexts::Add(std::string_view text) {
  AppendFolded(folded_, text);
  folded_ += kSeparator;
  ends_.push_back(static_cast<std::uint32_t>(folded_.size()));
}

void FoldedTexts::AddSeparated(std::string_view texts) {
  const std::size_t start = folded_.size();
  if (!AppendFoldedAscii(folded_, texts)) {
    for (std::size_t at = 0; at < texts.size();) {
      // A last text without a separator ends at the end of texts.
      const std::size_t end = std::min(texts.find(kSeparator, at), texts.size());
      Add(texts.substr(at, end - at));
      at = end + 1;
    }
    return;
  }
  // Closes the last text, so that the search for separators below always finds one.
  if (!texts.empty() && texts.back() != kSeparator) folded_ += kSeparator;
  // ASCII folds byte for byte: the separators stay where they were.
  for (std::size_t at = start; at < folded_.size();) {
    const std::size_t end = folded_.find(kSeparator, at);
    ends_.push_back(static_cast<std::uint32_t>(end + 1));
    at = end + 1;
  }
}

bool FoldedTexts::AddAscii(std::string_view text) {
  if (!AppendFoldedAscii(folded_, text)) return false;
  folded_ += kSeparator;
  ends_.push_back(static_cast<std::uint32_t>(folded_.size()));
  return true;
}

}  // namespace kelvora
