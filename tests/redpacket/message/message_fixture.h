#pragma once
// The transport fixture with a fresh red-packet session pointed at the loopback server.

#include "redpacket/message/red_packet_session.h"
#include "redpacket/net/transport_fixture.h"

namespace redpacket_test {

class MessageFixture : public TransportFixture {
 protected:
  MessageFixture() {
    kavo::RedPacketSession& session = kavo::RedPacketSession::Instance();
    session = kavo::RedPacketSession();
    session.url = server_.url("/rp");
    session.isInit = true;
    session.gamePackage = "com.example.game";
    session.showTips = [this](const std::string& text) { tips_.push_back(text); };
  }
  ~MessageFixture() override { kavo::RedPacketSession::Instance() = kavo::RedPacketSession(); }

  /// The paths the server was asked for, in order of arrival.
  std::vector<std::string> paths() {
    std::vector<std::string> found;
    for (const httplib::Request& request : seen()) found.push_back(request.path);
    return found;
  }

  std::vector<std::string> tips_;
};

}  // namespace redpacket_test
