#include <gtest/gtest.h>

#include <string>

#include "base/UnicodeText.h"

namespace kelvora {
namespace {

TEST(TextAsUtf8, KeepsUtf8AndReadsAnythingElseAsWindows1252) {
  struct Case {
    std::string text, utf8;
  };
  const Case cases[] = {
      {"", ""},
      {"Apple pie (1 slice)", "Apple pie (1 slice)"},
      {"Cr\xC3\xA8me fra\xC3\xAE"
       "che",
       "Crème fraîche"},
      {"Caf\xE9 \x96 th\xE9", "Café – thé"},
      // One byte that is not UTF-8 makes the whole text Windows-1252.
      {"\xC3\xA9\xE9", "Ã©é"},
      {"\x81", "\xC2\x81"},            // unassigned in Windows-1252: its Latin-1 character
      {"\xED\xA0\x80", "í\xC2\xA0€"},  // a surrogate is no UTF-8
  };
  for (const Case& c : cases) EXPECT_EQ(TextAsUtf8(c.text), c.utf8) << c.text;
}

}  // namespace
}  // namespace kelvora
