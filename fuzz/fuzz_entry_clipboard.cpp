// Feeds arbitrary bytes to the reader of entries on the clipboard, as a whole and after a valid
// head. Whatever it takes is bounded and within what a day keeps, reads back the same once
// written again, and a refusal always says why.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "day/DayArchive.h"
#include "day/EntryClipboard.h"
#include "food/PersonalFoodFile.h"

namespace {

using namespace kelvora;

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

// A personal food file of a few foods, one name with a tab, for the whole fuzzing process.
struct Foods {
  std::filesystem::path path = std::filesystem::temp_directory_path() /
                               ("fuzz_entry_clipboard_" + std::to_string(getpid()) + ".txt");
  Foods() {
    std::ofstream(path, std::ios::binary)
        << "\"Chili (1 bowl)\",450,500,30,40,20\n\"Tea\tgreen (1 cup)\",240,2\n\"Caf\xC3\xA9\",1\n";
    file.emplace(path);
    book = FoodBook(&*file);
  }
  ~Foods() {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
  }
  std::optional<PersonalFoodFile> file;
  FoodBook book;
};

const FoodBook& Book() {
  static const Foods foods;
  return foods.book;
}

void CheckDecoded(std::string_view text) {
  const DecodedEntries decoded = DecodeEntries(text, Book());
  if (decoded.refusal != DecodedEntries::Refusal::None) {
    Check(decoded.entries.empty() && !PasteRefusalText(decoded).empty());
    if (decoded.refusal == DecodedEntries::Refusal::OtherFoodFile)
      Check(decoded.code >= kFirstPersonalCode && decoded.name != decoded.nameHere);
    return;
  }
  Check(decoded.entries.size() <= kMaxDayEntries);
  for (const CFood& entry : decoded.entries)
    Check(std::isfinite(entry.amount) && LimitAmount(entry.amount) == entry.amount);
  const DecodedEntries again =
      DecodeEntries(EncodeEntries(Book(), decoded.entries, decoded.foodFile), Book());
  Check(again.refusal == DecodedEntries::Refusal::None && again.entries == decoded.entries);
  const std::string plain = EntriesPlainText(Book(), decoded.entries);
  std::size_t lines = 0;
  for (const char c : plain) lines += c == '\n' ? 1 : 0;
  Check(lines == decoded.entries.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CheckDecoded(bytes);
  CheckDecoded("Kelvora entries 1\nfoods\tuserfood.txt\n" + std::string(bytes));
  return 0;
}
