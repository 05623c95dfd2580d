#include "food/FoldedTexts.h"

#include "base/UnicodeText.h"

namespace kelvora {

void FoldedTexts::Add(std::string_view text) {
  AppendFolded(folded_, text);
  folded_ += kSeparator;
  ends_.push_back(static_cast<std::uint32_t>(folded_.size()));
}

bool FoldedTexts::AddAscii(std::string_view text) {
  if (!AppendFoldedAscii(folded_, text)) return false;
  folded_ += kSeparator;
  ends_.push_back(static_cast<std::uint32_t>(folded_.size()));
  return true;
}

}  // namespace kelvora
