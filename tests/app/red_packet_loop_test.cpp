// The red-packet loop end to end: the headless game with autoplay against the reference server,
// checked in the server's database and in the game's snapshot.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>

#include "server_loop_fixture.h"

namespace {

class RedPacketLoopTest : public loop_test::ServerLoopTest {
 protected:
  [[nodiscard]] static std::int64_t fen(const nlohmann::json& snapshot) {
    return std::llround(snapshot["redpacket"]["balance"].get<double>() * 100.0);
  }
};

TEST_F(RedPacketLoopTest, AutoplayEarnsPacketsThatTheServerAndTheGameAgreeOn) {
  // A headless run is far faster than the server's clock: no gap between packets.
  serve({{"grantOdds", 1.0}, {"minSecondsBetweenPackets", 0}, {"dailyPacketCap", 1000}});
  const nlohmann::json snapshot = play(20000, "--autoplay");
  const nlohmann::json& red = snapshot["redpacket"];
  ASSERT_TRUE(red["loggedIn"].get<bool>()) << red.dump();
  EXPECT_EQ(server("SELECT COUNT(*) FROM rp_players"), 1);
  EXPECT_EQ(server("SELECT id FROM rp_players"), red["playerId"].get<std::int64_t>());
  const std::int64_t credited = server("SELECT COUNT(*) FROM rp_packets WHERE state = 'credited'");
  EXPECT_GE(credited, 3) << "the loop went round more than once";
  EXPECT_EQ(red["openAllCount"].get<std::int64_t>(), credited) << "every credited packet was shown";
  const std::int64_t kept = server("SELECT balance_fen FROM rp_players");
  EXPECT_EQ(server("SELECT SUM(amount_fen) FROM rp_packets WHERE state = 'credited'"), kept)
      << "no packet credited twice";
  // A packet credited in the run's last seconds may still be flying to the corner: until the
  // get-packet effect ends, the game shows the balance before it.
  const std::int64_t last =
      server("SELECT amount_fen FROM rp_packets WHERE state = 'credited' ORDER BY id DESC LIMIT 1");
  EXPECT_TRUE(fen(snapshot) == kept || fen(snapshot) == kept - last)
      << "the game shows the server's balance " << kept << " (last packet " << last << "), not "
      << fen(snapshot);
  EXPECT_FALSE(red["windows"]["haveOpen"].get<bool>() && red["windows"]["waitOpen"].get<bool>());
}

// Screen points of the 1080x1920 layout (origin bottom-left): the corner's get-cash button, the
// withdraw button of the balance window, and the form's three fields and submit button.
constexpr const char* kWithdrawalScript =
    "30 down 943 1525\n31 up 943 1525\n"
    "80 down 540 650\n81 up 540 650\n"
    "130 down 700 1180\n131 up 700 1180\n133 text 张三\n"
    "140 down 700 1050\n141 up 700 1050\n143 text zhang@example.com\n"
    "150 down 700 920\n151 up 700 920\n153 text 1380013800\n154 text 9\n155 key Backspace\n156 text 0\n"
    "160 down 540 640\n161 up 540 640\n";

TEST_F(RedPacketLoopTest, AWithdrawalTypedIntoTheFormIsStored) {
  serve({{"grantOdds", 1.0},
         {"minSecondsBetweenPackets", 0},
         {"dailyPacketCap", 1},
         {"cashLimitYuan", 1},
         {"firstPacketFen", {100, 100}}});
  const nlohmann::json earned = play(4000, "--autoplay");
  ASSERT_EQ(fen(earned), 100) << earned["redpacket"].dump();
  ASSERT_FALSE(earned["redpacket"]["pending"].get<bool>());

  std::ofstream(dir_ / "withdraw.txt") << kWithdrawalScript;
  const nlohmann::json after = play(300, "--lang zh-Hans --input " + (dir_ / "withdraw.txt").string());
  EXPECT_EQ(server("SELECT COUNT(*) FROM rp_withdrawals"), 1);
  EXPECT_EQ(server("SELECT amount_fen FROM rp_withdrawals"), 100);
  EXPECT_EQ(server("SELECT balance_fen FROM rp_players"), 0);
  EXPECT_EQ(fen(after), 0) << "a full withdrawal leaves nothing";
  EXPECT_TRUE(after["redpacket"]["windows"]["subInfo"].get<bool>()) << after["redpacket"].dump();
}

}  // namespace
