/*
 * Checks what the ThinkingData tracker hands to its host plugin: the arguments of init, the mapped
 * event names and the impression JSON built from an ad callback. The fixture initialises the
 * tracker under a fixed clock, and tracks narrows the recorded host calls down to the events. A
 * callback that cannot be read into the impression must be logged and send nothing.
 */
#include "framework/tracking/thinking_data_tracker.h"

#include <gtest/gtest.h>

#include <iterator>

#include "engine/time/wall_clock.h"
#include "framework/config/ad_config.h"
#include "framework/config/record_json.h"
#include "platform/android/host_classes.h"
#include "tracking_fixture.h"

namespace {

using namespace tracking_test;
using KavoGames::Tracking::ThinkingDataTracker;

class ThinkingDataTrackerTest : public TrackingFixture {
 protected:
  // The fixed clock is installed before init, so a time read from there on is predictable. It is
  // installed through a static call and outlives the fixture, which is why TearDown takes it out
  // again.
  void SetUp() override {
    TrackingFixture::SetUp();
    engine::WallClock::install(wall);
    tracker.init("");
  }
  void TearDown() override {
    engine::WallClock::install(nullptr);
    TrackingFixture::TearDown();
  }
  // Leaves out the init call made in SetUp, so a test can count events by the size of the result.
  [[nodiscard]] std::vector<platform::desktop::HostCall> tracks() const {
    std::vector<platform::desktop::HostCall> found;
    for (auto& call : host->calls_of(platform::host::kThinkingDataPlugin))
      if (call.method == "track") found.push_back(call);
    return found;
  }

  // 09:00 plus the offset of 8 * 3600 = 28800 seconds gives 17:00 local time, the time of day
  // expected in first_active_time.
  std::shared_ptr<engine::FixedWallClock> wall = std::make_shared<engine::FixedWallClock>(
      std::chrono::sys_days{std::chrono::year{2026} / 3 / 14} + std::chrono::hours{9}, 8 * 3600);
  ThinkingDataTracker tracker;
};

TEST_F(ThinkingDataTrackerTest, InitGivesTheHostTheKeyTheAddressAndTheUserId) {
  const auto calls = host->calls_of(platform::host::kThinkingDataPlugin);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].method, "init");
  ASSERT_EQ(calls[0].args.size(), 4u);
  EXPECT_EQ(calls[0].args[1], platform::HostValue("TA-KEY"));
  EXPECT_EQ(calls[0].args[2], platform::HostValue("https://ta.example.com"));
  // The user id joins the appcode and the device's Android id with an @. The id is taken from the
  // host, so the test does not depend on its value.
  EXPECT_EQ(calls[0].args[3], platform::HostValue("app7@" + host->device_ids().android_id));
  EXPECT_TRUE(log.has(engine::LogType::Message, "ThinkingData Init"));
}

TEST_F(ThinkingDataTrackerTest, OnlyMappedEventsAreSentAndTheRemoteSwitchStopsThem) {
  tracker.trackEvent("FinishTarget", "", std::nullopt, std::nullopt);
  tracker.trackEvent("LevelUp", "", std::nullopt, std::nullopt);  // mapped to the empty name
  tracker.trackEvent("Unmapped", "", std::nullopt, std::nullopt);
  auto sent = tracks();
  ASSERT_EQ(sent.size(), 1u) << "before the remote configuration the tracker runs";
  EXPECT_EQ(sent[0].args, (platform::HostArgs{"finish_target", ""}));
  EXPECT_TRUE(log.has(engine::LogType::Message, "ThinkingData track:finish_target"));
  // This configuration arrives without the switch set, so the count must stay at 1 until one with
  // openThinkingDataTracker follows.
  remoteArrives(GameConfig{});
  tracker.trackEvent("FinishTarget", "", std::nullopt, std::nullopt);
  EXPECT_EQ(tracks().size(), 1u);
  GameConfig on;
  on.openThinkingDataTracker = true;
  remoteArrives(on);
  tracker.trackEvent("FinishTarget", "", std::nullopt, std::nullopt);
  EXPECT_EQ(tracks().size(), 2u);
}

TEST_F(ThinkingDataTrackerTest, TheAdJsonIsTheImpressionWithTheRevenueInCents) {
  KavoGames::Config::AdConfig stored;
  stored.appID = "topon-app";
  // Both preferences are written after init has run in SetUp, so topon_appid and userType come out
  // right only if the tracker reads them when the event is sent.
  prefs.set_string("ADManagerConfig", KavoGames::Config::ToJson(stored));
  prefs.set_string("Red_User_Type", "new");
  const std::string callback =
      R"({"network_firm_id":8,"adsource_index":1,"adsource_price":2.5,"adsource_isheaderbidding":1,"id":"imp",)"
      R"("publisher_revenue":0.25,"currency":"CNY","precision":"exact","network_placement_id":"p","country":"CN",)"
      R"("custom_rule":{"k":1}})";
  tracker.trackEvent("FinishTarget", "", std::nullopt, TrackParameters{{"callbackInfo", callback}});
  const auto sent = tracks();
  ASSERT_EQ(sent.size(), 1u);
  const auto json = nlohmann::ordered_json::parse(sent[0].args[1].as_string());
  std::vector<std::string> names;
  for (const auto& [key, value] : json.items()) names.push_back(key);
  // country and custom_rule are in the callback but must not be in the JSON. The five members from
  // packagename on are not in the callback and are added by the tracker.
  EXPECT_EQ(names, (std::vector<std::string>{"network_firm_id", "adsource_index", "adsource_price",
                                             "adsource_isheaderbidding", "id", "publisher_revenue",
                                             "currency", "precision", "network_placement_id", "packagename",
                                             "appcode", "topon_appid", "first_active_time", "userType"}));
  EXPECT_EQ(json["network_firm_id"], 8);
  // The amount is multiplied by 100, so 0.25 becomes 25.0.
  EXPECT_DOUBLE_EQ(json["publisher_revenue"].get<double>(), 25.0);
  EXPECT_EQ(json["packagename"], "com.example.tracked");
  EXPECT_EQ(json["appcode"], "app7");
  EXPECT_EQ(json["topon_appid"], "topon-app");
  EXPECT_EQ(json["first_active_time"], "2026-03-14 17:00:00");
  EXPECT_EQ(json["userType"], "new");
}

TEST_F(ThinkingDataTrackerTest, AnUnreadableCallbackIsLoggedAndNothingSent) {
  // Each text fails in its own way: a number where id takes a text, no JSON at all, 1e300 far
  // beyond an integer, one below the 32-bit minimum, the unsigned 64-bit maximum, and nesting
  // 100000 levels deep.
  const std::string unreadable[] = {R"({"id":5})", "nope", R"({"network_firm_id":1e300})",
                                     R"({"ecpm_level":-2147483649})", R"({"segment_id":18446744073709551615})",
                                     R"({"custom_rule":)" + std::string(100000, '[') + std::string(100000, ']') + "}"};
  for (const std::string& callback : unreadable)
    tracker.trackEvent("FinishTarget", "", std::nullopt, TrackParameters{{"callbackInfo", callback}});
  EXPECT_TRUE(tracks().empty());
  // One error for each text; a row added to the array raises the expected count with it.
  EXPECT_EQ(log.error_count(), std::size(unreadable));
  EXPECT_TRUE(log.has_error("ThinkingData Error:"));
}

TEST_F(ThinkingDataTrackerTest, WholeNumbersAtTheEdgeOfTheFieldsAreRead) {
  tracker.trackEvent("FinishTarget", "", std::nullopt,
                     TrackParameters{{"callbackInfo", R"({"network_firm_id":2147483647,"adsource_index":-2147483648.0})"}});
  const auto sent = tracks();
  ASSERT_EQ(sent.size(), 1u);
  const auto json = nlohmann::ordered_json::parse(sent[0].args[1].as_string());
  EXPECT_EQ(json["network_firm_id"], 2147483647);
  // 2147483648 does not fit a 32-bit int, so the literal already has a wider type before the minus
  // applies and nothing overflows.
  EXPECT_EQ(json["adsource_index"], -2147483648);
}

}  // namespace
