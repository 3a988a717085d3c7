/*
 * Checks UTF-8 validation and repair against one table of well-formed and broken byte strings.
 * Each row goes through both IsUtf8 and ToUtf8, so the yes-or-no answer and the repaired text are
 * held to the same expectation.
 */
#include "framework/report/utf8_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using KavoGames::Net::IsUtf8;
using KavoGames::Net::ToUtf8;

struct Utf8Case {
  const char* name;
  std::string text;
  std::string repaired;  // what ToUtf8 makes of it
};

TEST(Utf8TextTest, WellFormedTextIsKeptAndEveryStrayByteBecomesOneReplacement) {
  const std::string r = "\xEF\xBF\xBD";
  const Utf8Case cases[] = {
      {"empty", "", ""},
      {"ASCII with a zero byte", std::string("a\0b", 3), std::string("a\0b", 3)},
      {"Chinese and an emoji", "错误 \xF0\x9F\x8E\xB1", "错误 \xF0\x9F\x8E\xB1"},
      {"the last code point", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
      {"a lone continuation byte", "a\x80z", "a" + r + "z"},
      {"an invalid lead byte", "\xFF", r},
      {"an overlong slash", "\xC0\xAF", r + r},
      {"a surrogate", "\xED\xA0\x80", r + r + r},
      {"past U+10FFFF", "\xF4\x90\x80\x80", r + r + r + r},
      {"a sequence cut by the end", "ok\xE9\x94", "ok" + r + r},
      {"a sequence cut by ASCII", "\xE9\x94x", r + r + "x"},
  };
  for (const Utf8Case& c : cases) {
    // A row counts as valid exactly when its repaired text equals its input, so the table needs no
    // flag: C0 AF against two replacements expects false.
    EXPECT_EQ(IsUtf8(c.text), c.text == c.repaired) << c.name;
    EXPECT_EQ(ToUtf8(c.text), c.repaired) << c.name;
    EXPECT_TRUE(IsUtf8(ToUtf8(c.text))) << c.name;
  }
}

}  // namespace
