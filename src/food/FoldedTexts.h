// Texts folded once for the search (FoldedText, base/UnicodeText.h), kept one after another,
// and the search over all of them at once.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/UnicodeText.h"

namespace kelvora {

class FoldedTexts {
 public:
  // How many texts, and their bytes.
  std::size_t size() const { return ends_.size(); }
  std::size_t bytes() const { return folded_.size(); }
  // Room for texts texts in all, of bytes bytes, to fill without growing.
  void reserve(std::size_t texts, std::size_t bytes) {
    ends_.reserve(texts);
    folded_.reserve(bytes);
  }
  void clear() {
    folded_.clear();
    ends_.clear();
  }
  // Keeps the first texts texts only (fewer than size()).
  void KeepFirst(std::size_t texts) {
    folded_.resize(texts == 0 ? 0 : ends_[texts - 1]);
    ends_.resize(texts);
  }
  // Folds text and keeps it as the next one.
  void Add(std::string_view text);
  // The same for ASCII text; false, and nothing kept, for any other.
  bool AddAscii(std::string_view text);
  // Adds the texts that stand in texts one after another, each ended by a line feed (the last
  // one may end at the end): all folded in one pass when they are ASCII, as a table's are.
  void AddSeparated(std::string_view texts);

  // Calls found(index) for each text that contains folded (a folded text), in order.
  template <typename Found>
  void ForEachContaining(std::string_view folded, Found found) const {
    // The separator is in no text.
    if (folded.find(kSeparator) != std::string_view::npos) return;
    const std::string_view all(folded_);
    for (std::size_t pos = 0; pos < all.size();) {
      const std::size_t hit = FindText(all.substr(pos), folded);
      if (hit == std::string_view::npos) return;
      const auto at = static_cast<std::uint32_t>(pos + hit);
      const auto end = std::upper_bound(ends_.begin(), ends_.end(), at);
      found(static_cast<std::size_t>(end - ends_.begin()));
      pos = *end;
    }
  }

 private:
  // Ends each text: a line feed, which no text searched holds.
  static constexpr char kSeparator = '\n';

  std::string folded_;
  std::vector<std::uint32_t> ends_;  // of each text, after its separator
};

}  // namespace kelvora
