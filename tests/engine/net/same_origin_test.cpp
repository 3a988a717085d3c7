/*
 * Checks from a table of URL pairs that a location counts as same-origin only when scheme, host
 * and port all agree with the URL it came from.
 */
#include "engine/net/same_origin.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(SameOriginTest, OnlyTheSameSchemeHostAndPortMatch) {
  struct Case {
    std::string url;
    std::string location;
    bool same;
  };
  // A relative location takes the origin of the url. A missing port means the scheme's default,
  // 443 for https and 80 for http, and host names ignore case. The false rows cover a matching
  // prefix that is a longer host, a user name before the real host, equal ports under different
  // schemes, and text that does not parse.
  const std::vector<Case> cases{
      {"http://127.0.0.1:8080/event", "/collect", true},
      {"http://127.0.0.1:8080/a/event", "collect?x=1", true},
      {"http://127.0.0.1:8080/event", "http://127.0.0.1:8080/collect", true},
      {"https://Report.Example.com/event", "https://report.example.com:443/collect", true},
      {"http://example.com/event", "http://example.com:80/collect", true},
      {"http://127.0.0.1:8080/event", "http://127.0.0.1:8081/collect", false},
      {"http://127.0.0.1:8080/event", "http://localhost:8080/collect", false},
      {"https://example.com/event", "http://example.com/event", false},
      {"https://example.com/event", "http://example.com:443/event", false},
      {"http://example.com/event", "https://example.com/event", false},
      {"https://example.com/event", "//other.example.com/event", false},
      {"https://example.com/event", "https://example.com.evil.test/event", false},
      {"https://example.com/event", "https://user@other.test/event", false},
      {"not a url", "/collect", false},
      {"https://example.com/event", "http://[bad", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::same_origin(c.url, c.location), c.same) << c.url << " -> " << c.location;
  }
}

}  // namespace
