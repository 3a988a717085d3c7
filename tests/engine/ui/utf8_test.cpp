/*
 * Checks that the UTF-8 helpers count, cut and delete by whole characters rather than bytes, and
 * treat malformed bytes predictably.
 */
#include "engine/ui/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Utf8, LengthPrefixAndPopBackWorkOnWholeCharacters) {
  struct Case {
    std::string text;
    std::size_t length;
    std::string popped;
  };
  const std::vector<Case> cases = {
      {"", 0, ""},
      {"abc", 3, "ab"},
      {"a中", 2, "a"},
      {"é", 1, ""},
      {"x😀", 2, "x"},           // four bytes
      {"a\x80", 2, "a"},        // a stray continuation byte goes alone
      {"\xe4\xb8", 2, "\xe4"},  // a cut-off sequence goes byte by byte
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::utf8_length(c.text), c.length) << c.text;
    std::string text = c.text;
    engine::utf8_pop_back(text);
    EXPECT_EQ(text, c.popped) << c.text;
  }
  // The limit counts characters: 3 of them here take 3+3+1 = 7 bytes. A limit past the end returns
  // the whole text.
  EXPECT_EQ(engine::utf8_prefix("红包ab", 3), "红包a");
  EXPECT_EQ(engine::utf8_prefix("ab", 9), "ab");
}

TEST(Utf8, PrintableDropsControlsAndBrokenSequences) {
  EXPECT_EQ(engine::utf8_printable("a\nb\t中\x7f\xc0\xaf\xed\xa0\x80\xef\xbf\xbd"), "ab中\xef\xbf\xbd")
      << "overlong and surrogate forms go; a real U+FFFD stays";
}

}  // namespace
