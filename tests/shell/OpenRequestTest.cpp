// The open request of a later start: what is taken as a path, what is ignored.
#include <gtest/gtest.h>

#include <string>

#include "shell/OpenRequest.h"

namespace kelvora {
namespace {

// Parses complete request texts and compares the result with the expected path or with nullopt.
// Accepted cases are also built back from the path, so parsing and writing must be exact inverses.
// The head takes 7 bytes and the tail 3, so a slash and kMaxOpenRequestBytes - 11 letters fill the
// limit exactly.
TEST(OpenRequest, TakesTheAbsolutePathBetweenHeadAndTail) {
  const struct {
    std::string text, path;
  } cases[] = {
      {"[open(\"/d/mon.kv2\")]", "/d/mon.kv2"},
      {"[open(\"/d/a\")]b\".kv2\")]", "/d/a\")]b\".kv2"},
      {"[open(\"/d/D\xc3\xbcsseldorf.kv2\")]", "/d/D\xc3\xbcsseldorf.kv2"},
      // The file system's bytes, valid UTF-8 or not.
      {"[open(\"/d/bad\xff\xfe.kv2\")]", "/d/bad\xff\xfe.kv2"},
      {"[open(\"/\")]", "/"},
      {"[open(\"/" + std::string(kMaxOpenRequestBytes - 11, 'a') + "\")]",
       "/" + std::string(kMaxOpenRequestBytes - 11, 'a')},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseOpenRequest(c.text), c.path) << c.text;
    EXPECT_EQ(OpenRequestText(c.path), c.text);
  }
}

TEST(OpenRequest, IgnoresEverythingElse) {
  // The last text is one byte over the limit. The explicit length 16 keeps the bytes after the
  // NUL, where a plain literal would end.
  const std::string ignored[] = {
      "",
      "hello",
      "[open(\"\")]",
      "[open(\"mon.kv2\")]",
      "[print(\"/d/mon.kv2\")]",
      "[open(\"/d/mon.kv2\")]\n",
      " [open(\"/d/mon.kv2\")]",
      "[open(\"/d/mon.kv2\"",
      "[open(\"/d/a\nb\")]",
      "[open(\"/d/a\rb\")]",
      std::string("[open(\"/d/a\0b\")]", 16),
      "[open(\"/" + std::string(kMaxOpenRequestBytes - 10, 'a') + "\")]",
  };
  for (const std::string& text : ignored)
    EXPECT_EQ(ParseOpenRequest(text), std::nullopt) << text.substr(0, 40);
}

}  // namespace
}  // namespace kelvora
