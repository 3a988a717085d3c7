/*
 * Checks the loader's helpers apart from any network: filling the address pattern, judging an HTTP
 * response and fetching the built-in text. The text loader is global, so the last test unsets it
 * when done.
 */
#include "framework/config/config_loader.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/net/http_request.h"

namespace {

namespace loader = KavoGames::Config::config_loader;

TEST(ConfigLoader, AddressPatternTakesTheVersionAndTheTime) {
  struct Case {
    const char* pattern;
    const char* expected;
  };
  // Doubled braces are an escape, so "{{0}}" becomes a literal "{0}". An index without a value and
  // an unclosed brace leave the pattern as it stands.
  for (const Case c : {Case{"http://h/config/{0}?t={1}", "http://h/config/1.2.0?t=1700000000123"},
                       Case{"http://h/{1}/{0}", "http://h/1700000000123/1.2.0"},
                       Case{"http://h/plain", "http://h/plain"},
                       Case{"http://h/{{0}}", "http://h/{0}"},
                       Case{"http://h/{2}", "http://h/{2}"},
                       Case{"http://h/{0", "http://h/{0"}})
    EXPECT_EQ(loader::FormatRemoteURL(c.pattern, "1.2.0", 1700000000123), c.expected) << c.pattern;
}

TEST(ConfigLoader, FailureIsATransportErrorAnErrorStatusOrAnEmptyBody) {
  struct Case {
    engine::HttpResponse response;
    bool failed;
    const char* error;
  };
  const std::vector<std::uint8_t> body{'{', '}'};
  // A 204 without a body fails although its status is a success, and has no error text. A 503
  // fails in spite of its body, and a transport failure keeps its own message.
  for (const Case& c : {Case{{200, body, ""}, false, ""}, Case{{204, {}, ""}, true, ""},
                        Case{{503, body, ""}, true, "HTTP/1.1 503"},
                        Case{{engine::kHttpStatusFailed, {}, "Couldn't connect to server"}, true,
                             "Couldn't connect to server"}}) {
    EXPECT_EQ(loader::Failed(c.response), c.failed) << c.response.status;
    EXPECT_EQ(loader::ErrorText(c.response), c.error) << c.response.status;
  }
}

TEST(ConfigLoader, BuiltInTextIsEmptyWithoutALoader) {
  loader::SetTextLoader(nullptr);
  EXPECT_EQ(loader::LoadLocalText(), "");
  // Echoing the path back shows which resource is asked for.
  loader::SetTextLoader([](std::string_view path) { return std::optional<std::string>(std::string(path)); });
  EXPECT_EQ(loader::LoadLocalText(), "Configs/GameConfig/GameConfig");
  // A loader that finds nothing has the same result as no loader.
  loader::SetTextLoader([](std::string_view) { return std::optional<std::string>(); });
  EXPECT_EQ(loader::LoadLocalText(), "");
  loader::SetTextLoader(nullptr);
}

}  // namespace
