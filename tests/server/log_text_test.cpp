/*
 * Checks that text from outside is logged as printable ASCII on a single line and cut at a length
 * cap.
 */
#include "server/log_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(LogTextTest, OutsideTextCannotForgeALineOrDriveATerminal) {
  struct Case {
    std::string outside;
    std::string logged;
  };
  // The explicit length 8 keeps the NUL inside the string. A backslash is doubled, so a typed \n
  // differs from an escaped newline.
  const Case cases[] = {
      {"/event", "/event"},
      {"/x\n[error] FORGED", "/x\\n[error] FORGED"},
      {"a\r\tb", "a\\r\\tb"},
      {"\x1b[31mred", "\\x1b[31mred"},
      {std::string("nul\0byte", 8), "nul\\x00byte"},
      {"del\x7f", "del\\x7f"},
      {"back\\n slash", "back\\\\n slash"},
      {"\xe4\xb8\xad", "\\xe4\\xb8\\xad"},
  };
  for (const Case& c : cases) EXPECT_EQ(server::loggable(c.outside), c.logged) << c.logged;
}

TEST(LogTextTest, LongTextIsCutAndSaysItsLength) {
  EXPECT_EQ(server::loggable(std::string(10, 'p'), 4), "pppp...[10 bytes]");
  EXPECT_EQ(server::loggable("pppp", 4), "pppp") << "text that fits is whole";
  // Each newline grows when escaped, so the cap must apply to the output.
  EXPECT_LE(server::loggable(std::string(5000, '\n')).size(), 180u) << "escapes count towards the cap";
}

}  // namespace
