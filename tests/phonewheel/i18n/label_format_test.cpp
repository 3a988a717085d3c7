/*
 * Runs a table of patterns and arguments through the label formatter, which replaces a numbered
 * placeholder only when an argument with that number exists and copies everything else through
 * unchanged.
 */
#include "phonewheel/i18n/label_format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using PhoneWheel::I18::FormatLabel;

TEST(FormatLabel, FillsWhatItCanAndLeavesEveryOtherBraceAsWritten) {
  struct Case {
    const char* pattern;
    std::vector<std::string> args;
    const char* formatted;
  };
  // In "{{0}}" the first brace starts no placeholder and is copied, {0} becomes a, and the last
  // brace is copied: "{a}". The very long number must neither overflow nor wrap round to a valid
  // index.
  const std::vector<Case> cases = {
      {"{0}碎片×{1}", {"Phone X", "5"}, "Phone X碎片×5"},
      {"{1} then {0} and {1}", {"a", "b"}, "b then a and b"},
      {"{0}碎片×{1}", {"Phone X"}, "Phone X碎片×{1}"},
      {"no placeholder", {"a"}, "no placeholder"},
      {"{0}", {"{1}{0}"}, "{1}{0}"},  // an argument is never read as a pattern
      {"{", {}, "{"},
      {"{}{x}{-1}{+0}{0", {"a"}, "{}{x}{-1}{+0}{0"},
      {"{99999999999999999999999}", {"a"}, "{99999999999999999999999}"},
      {"{{0}}", {"a"}, "{a}"},
      {"", {"a"}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatLabel(c.pattern, c.args), c.formatted) << c.pattern;
}

}  // namespace
