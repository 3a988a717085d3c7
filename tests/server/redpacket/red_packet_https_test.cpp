// The red-packet exchange over HTTPS, with a certificate made for the test and trusted by the client.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "red_packet_server.h"

namespace {

std::string read_text(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class RedPacketHttpsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string command =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 -addext "
        "subjectAltName=IP:127.0.0.1"
        " -keyout " +
        (dir_ / "key.pem").string() + " -out " + (dir_ / "cert.pem").string() + " 2>/dev/null";
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no server is started
    // without its keys.
    ASSERT_EQ(std::system(command.c_str()), 0) << "openssl cannot make a test certificate";
    tls_ = server::TlsKeys{read_text(dir_ / "cert.pem"), read_text(dir_ / "key.pem")};
  }

  test_support::TempDir dir_;
  server::TlsKeys tls_;
};

TEST_F(RedPacketHttpsTest, TheExchangeWorksOverHttpsWithATrustedCertificate) {
  server_test::RedPacketServer server({}, tls_);
  httplib::SSLClient client("127.0.0.1", server.port());
  // The certificate is self-signed and in no system store; naming it as its own CA is what lets
  // verification succeed.
  client.set_ca_cert_path((dir_ / "cert.pem").c_str());
  client.enable_server_certificate_verification(true);
  client.set_connection_timeout(5);
  client.set_read_timeout(10);
  const httplib::Headers headers = {{"gamePackage", "com.example.zubrolo"}, {"deviceudid", "device-1"}};
  const httplib::Result look =
      client.Post("/rp/look/ad/v2", headers, server_test::wire("{}"), "application/octet-stream");
  ASSERT_TRUE(look) << httplib::to_string(look.error());
  EXPECT_EQ(look->status, 200);
  EXPECT_EQ(look->body, R"({"hasRedPacket":true})");
}

TEST_F(RedPacketHttpsTest, PlainHttpToTheHttpsPortGetsNoReply) {
  server_test::RedPacketServer server({}, tls_);
  const httplib::Result plain = server.post("login/v2");
  // Either no reply or an error status passes; the empty player table then shows that the login
  // was not carried out.
  EXPECT_TRUE(!plain || plain->status != 200);
  EXPECT_EQ(server.count("SELECT COUNT(*) FROM rp_players"), 0);
}

}  // namespace
