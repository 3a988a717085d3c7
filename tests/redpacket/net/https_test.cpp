/*
 * Runs one look-ad exchange over TLS against a loopback server, once with a certificate the client
 * trusts and once with a stranger's. The trust is set up once for the suite in the shared client;
 * after that exchange() starts a server, posts and settles, and the test reads the reply queue and
 * the hook counter.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/net/http_client.h"
#include "engine/net/loopback_server.h"
#include "engine/net/self_signed_certificate.h"
#include "redpacket/net/network_manager.h"
#include "redpacket/net/transport_fixture.h"
#include "support/temp_dir.h"

namespace {

using kavo::NetworkManager;

// The game's client trusts the test CA as the setting "caFile" makes it do; the other certificate
// is signed by nobody it trusts.
class RedPacketHttpsTest : public redpacket_test::TransportFixture {
 protected:
  static void SetUpTestSuite() {
    ca_dir_ = std::make_unique<test_support::TempDir>();
    trusted_ = std::make_unique<net_test::SelfSignedCertificate>("IP:127.0.0.1");
    const std::filesystem::path ca_file = ca_dir_->path() / "test-ca.pem";
    trusted_->write_pem(ca_file);
    ASSERT_TRUE(engine::HttpClient::configure_shared({.ca_file = ca_file.string()}));
  }

  // Posts a look-ad to an HTTPS server with `certificate` and lets it finish.
  void exchange(const net_test::SelfSignedCertificate& certificate) {
    httplib::SSLServer https(certificate.certificate(), certificate.key());
    // Closes the connection after its one reply, so that stopping the server need not wait for an
    // idle one.
    https.set_keep_alive_max_count(1);
    https.Post("/rp/look/ad/v2", [](const httplib::Request& request, httplib::Response& response) {
      // Without the package header the body stays empty, and an empty reply queues nothing, so the
      // trusted test would fail.
      if (request.get_header_value("gamePackage") == "com.example.pkg")
        response.set_content(R"({"hasRedPacket":true})", "application/json");
    });
    // Declared after https and so destroyed before it; settle() runs while both still live.
    const net_test::LoopbackServer server(https, "https");
    const std::string json = "{\"currentPassedID\":-1}";
    NetworkManager::SendMessage(server.url("/rp/look/ad/v2"), "kavo.GCLookAd",
                                {reinterpret_cast<const std::uint8_t*>(json.data()), json.size()}, 5000,
                                "com.example.pkg");
    settle();
  }

  static inline std::unique_ptr<test_support::TempDir> ca_dir_;
  static inline std::unique_ptr<net_test::SelfSignedCertificate> trusted_;
};

TEST_F(RedPacketHttpsTest, TheExchangeWorksWithATrustedCertificate) {
  exchange(*trusted_);
  const auto message = NetworkManager::GetBufferedMessage();
  ASSERT_TRUE(message.has_value());
  EXPECT_EQ(message->Type(), "kavo.GCLookAd");
  EXPECT_EQ(std::string(message->Payload().begin(), message->Payload().end()), R"({"hasRedPacket":true})");
  EXPECT_EQ(hooks_, 0);
}

TEST_F(RedPacketHttpsTest, AnUntrustedCertificateIsRefusedAndRunsTheHookOnce) {
  // Issued for the same address as the trusted one, so the missing trust is the one reason left to
  // refuse it.
  const net_test::SelfSignedCertificate stranger("IP:127.0.0.1");
  exchange(stranger);
  EXPECT_FALSE(NetworkManager::HasBufferedMessage());
  EXPECT_EQ(hooks_, 1);
}

}  // namespace
