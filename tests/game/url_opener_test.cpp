/*
 * Checks which addresses count as web addresses and how one is handed to a program. Most tests
 * pass a launcher of their own that records or counts calls, so no browser opens; the last also
 * starts real processes.
 */
#include "game/url_opener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/log_capture.h"

namespace {

TEST(UrlOpenerTest, OnlyHttpAndHttpsAddressesAreWebAddresses) {
  struct Case {
    const char* url;
    bool web;
  };
  // The scheme may be in any case, but a host must follow it, and a space or line break anywhere
  // refuses the address. "--help" is among the refused because a program would read it as an
  // option.
  const Case cases[] = {
      {"https://example.org/privacy", true},
      {"http://127.0.0.1:18620/privacy", true},
      {"HTTPS://Example.org", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"--help", false},
      {"", false},
      {"https://", false},
      {"https:///path", false},
      {"https://example.org/a b", false},
      {"https://example.org/\n--x", false},
      {"ftp://example.org", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isWebUrl(c.url), c.web) << '"' << c.url << '"';
}

TEST(UrlOpenerTest, AWebAddressGoesToXdgOpenAsItsOwnArgument) {
  std::vector<std::vector<std::string>> launched;
  const ProgramLauncher record = [&](const std::vector<std::string>& argv) {
    launched.push_back(argv);
    return true;
  };
  // The characters & and $( ) mean something to a shell; the launcher must get them unchanged,
  // inside one argument.
  EXPECT_TRUE(openUrl("https://example.org/privacy?a=1&b=$(x)", record));
  ASSERT_EQ(launched.size(), 1u);
  EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", "https://example.org/privacy?a=1&b=$(x)"}));
}

TEST(UrlOpenerTest, ANonWebAddressIsRefusedAndLogged) {
  int launches = 0;
  // Counts and reports success, so a launch that should not happen would show in both checks
  // below.
  const ProgramLauncher count = [&](const std::vector<std::string>&) { return ++launches > 0; };
  const test_support::LogCapture log;
  EXPECT_FALSE(openUrl("file:///etc/passwd", count));
  EXPECT_EQ(launches, 0);
  EXPECT_TRUE(log.has(engine::LogType::Warning, "file:///etc/passwd"));
}

TEST(UrlOpenerTest, ALauncherThatCannotStartIsLogged) {
  const test_support::LogCapture log;
  EXPECT_FALSE(openUrl("https://example.org", [](const std::vector<std::string>&) { return false; }));
  EXPECT_TRUE(log.has(engine::LogType::Warning, "cannot open https://example.org"));
  // No launcher is passed here, so this really tries to start a program; "true" below exits at
  // once and needs to be on the PATH.
  EXPECT_FALSE(launchProgram({"zubrolo-no-such-program-here"}));
  EXPECT_TRUE(log.has(engine::LogType::Warning, "cannot start zubrolo-no-such-program-here"));
  EXPECT_TRUE(launchProgram({"true"})) << "a program on the PATH starts";
}

}  // namespace
