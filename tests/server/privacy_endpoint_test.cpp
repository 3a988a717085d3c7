/*
 * Fetches the privacy page from a running server and checks that it arrives as a complete HTML
 * document in UTF-8.
 */
#include "server/privacy_endpoint.h"

#include <gtest/gtest.h>

#include "running_server.h"

namespace {

TEST(PrivacyEndpointTest, ServesAnHtmlPage) {
  const server_test::RunningServer server(server::ServerOptions{});
  const httplib::Result result = server.client()->Get("/privacy");
  ASSERT_TRUE(result) << httplib::to_string(result.error());
  EXPECT_EQ(result->status, 200);
  EXPECT_EQ(result->get_header_value("Content-Type"), "text/html; charset=utf-8");
  // rfind with position 0 matches only at the very start, so nothing may precede the doctype.
  EXPECT_EQ(result->body.rfind("<!DOCTYPE html>", 0), 0u) << result->body.substr(0, 40);
  EXPECT_NE(result->body.find("</html>"), std::string::npos);
  EXPECT_NE(result->body.find("隐私政策"), std::string::npos) << "the page speaks the game's language";
}

}  // namespace
