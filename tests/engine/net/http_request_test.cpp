/*
 * Builds requests without sending them and checks how the method and repeated headers are stored.
 */
#include "engine/net/http_request.h"

#include <gtest/gtest.h>

namespace {

TEST(HttpRequestTest, MethodIsStoredUpperCased) {
  EXPECT_EQ(engine::HttpRequest("http://x/", "post", 5000).method(), "POST");
  EXPECT_EQ(engine::HttpRequest("http://x/", "Get", 0).method(), "GET");
}

TEST(HttpRequestTest, ALaterHeaderOfTheSameNameReplacesTheEarlierInPlace) {
  engine::HttpRequest request("http://x/", "POST", 5000);
  request.add_header("gamePackage", "a.b.c");
  request.add_header("deviceudid", "id-1");
  // Names match whatever their case. The first spelling and position stay and only the value
  // changes, so the list still has two entries.
  request.add_header("GAMEPACKAGE", "x.y.z");
  const engine::HttpHeaders expected{{"gamePackage", "x.y.z"}, {"deviceudid", "id-1"}};
  EXPECT_EQ(request.headers(), expected);
}

}  // namespace
