/*
 * Checks which addresses may be opened in a browser and how the opening is handed to a program
 * launcher. Most tests pass their own launcher, which records or counts calls instead of starting
 * anything; only the last one starts a real program. Refusals and failed starts must return false
 * and also leave a warning in the log.
 */
#include "engine/system/browser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/log_capture.h"

namespace {

TEST(BrowserTest, OnlyHttpAndHttpsAddressesAreWebAddresses) {
  struct Case {
    const char* url;
    bool web;
  };
  // The scheme is matched without regard to case, a host must follow it, and a space or line break
  // anywhere in these addresses rules them out.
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
  for (const Case& c : cases) EXPECT_EQ(engine::is_web_url(c.url), c.web) << '"' << c.url << '"';
}

TEST(BrowserTest, AWebAddressGoesToXdgOpenAsItsOwnArgument) {
  std::vector<std::vector<std::string>> launched;
  const engine::ProgramLauncher record = [&](const std::vector<std::string>& argv) {
    launched.push_back(argv);
    return true;
  };
  // The & and $(x) must arrive unchanged inside a single argument, which shows that the address is
  // neither split nor expanded on the way.
  EXPECT_TRUE(engine::open_in_browser("https://example.org/privacy?a=1&b=$(x)", record));
  // Fatal on purpose: launched[0] below must not be read when nothing was recorded.
  ASSERT_EQ(launched.size(), 1u);
  EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", "https://example.org/privacy?a=1&b=$(x)"}));
}

TEST(BrowserTest, ANonWebAddressIsRefusedAndLogged) {
  int launches = 0;
  // This launcher would report success if it were called, so the false result below can only come
  // from the refusal itself.
  const engine::ProgramLauncher count = [&](const std::vector<std::string>&) { return ++launches > 0; };
  const test_support::LogCapture log;
  EXPECT_FALSE(engine::open_in_browser("file:///etc/passwd", count));
  EXPECT_EQ(launches, 0);
  EXPECT_TRUE(log.has(engine::LogType::Warning, "file:///etc/passwd"));
}

TEST(BrowserTest, ALauncherThatCannotStartIsLogged) {
  const test_support::LogCapture log;
  EXPECT_FALSE(engine::open_in_browser("https://example.org", [](const std::vector<std::string>&) { return false; }));
  EXPECT_TRUE(log.has(engine::LogType::Warning, "cannot open https://example.org"));
  // No launcher is passed here: this really tries to start a program, and a name that is not found
  // must be reported to the caller.
  EXPECT_FALSE(engine::spawn_program({"zubrolo-no-such-program-here"}));
  EXPECT_TRUE(log.has(engine::LogType::Warning, "cannot start zubrolo-no-such-program-here"));
  EXPECT_TRUE(engine::spawn_program({"true"})) << "a program on the PATH starts";
}

}  // namespace
