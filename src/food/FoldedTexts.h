// Texts folded once for the search (FoldedText, base/UnicodeText.h), kept one after another,
// and the search over all of them at once.
#pragma once

#include <string.h>  // memmem

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kelvora {

class FoldedTexts {
 public:
  std::size_t size() const { return ends_.size(); }
  void reserve(std::size_t texts, std::size_t bytes) {
    ends_.reserve(texts);
    folded_.reserve(bytes);
  }
  // Folds text and keeps it as the next one.
  void Add(std::string_view text);

  // Calls found(index) for each text that contains folded (a folded text), in order.
  template <typename Found>
  void ForEachContaining(std::string_view folded, Found found) const {
    // The separator is in no text.
    if (folded.find(kSeparator) != std::string_view::npos) return;
    const char* const begin = folded_.data();
    for (std::size_t pos = 0; pos < folded_.size();) {
      const void* hit = memmem(begin + pos, folded_.size() - pos, folded.data(), folded.size());
      if (hit == nullptr) return;
      const auto at = static_cast<std::uint32_t>(static_cast<const char*>(hit) - begin);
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
