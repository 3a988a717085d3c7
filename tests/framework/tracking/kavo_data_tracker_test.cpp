/*
 * Checks the JSON records the tracker posts: which switches let an event through, which fields a
 * record has and in what order, how members of an ad callback are copied and how text is escaped.
 * Events enter through the manager or trackBase, and posted and postedNames read back what went
 * out. Most of the flow depends on remoteArrives, because an event sent before a configuration is
 * expected to be dropped.
 */
#include "framework/tracking/kavo_data_tracker.h"

#include <gtest/gtest.h>

#include "engine/system/network_reachability.h"
#include "tracking_fixture.h"

namespace {

using namespace tracking_test;

// ordered_json keeps members in the order they were added; the default json type sorts them and
// would hide a wrong field order.
std::vector<std::string> keys(const nlohmann::ordered_json& object) {
  std::vector<std::string> names;
  for (const auto& [key, value] : object.items()) names.push_back(key);
  return names;
}

class KavoDataTrackerTest : public TrackingFixture {
 protected:
  // The base fixture is set up first and taken down last. Reachability is set through a static
  // call and outlives the fixture, so it is pinned here to make the internet field predictable and
  // cleared in TearDown to keep it from leaking into other tests.
  void SetUp() override {
    TrackingFixture::SetUp();
    engine::Network::set_reachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    KavoDataTracker::DoSomething();
  }
  void TearDown() override {
    engine::Network::set_reachability(std::nullopt);
    TrackingFixture::TearDown();
  }
};

TEST_F(KavoDataTrackerTest, EventsBeforeTheConfigurationReachOnlyTheOutsideServices) {
  manager().trackEvent("early", std::nullopt, std::nullopt);
  tick();
  EXPECT_EQ(analytics->events("early").size(), 1u);
  EXPECT_TRUE(postedNames().empty()) << "dropped by the gate, not queued";
  remoteArrives(trackerOn());
  manager().trackEvent("later", std::nullopt, std::nullopt);
  // early must not surface even after the configuration arrives. No frame runs in between, so the
  // init event, which waits for one, is not in the list either.
  EXPECT_EQ(postedNames(), std::vector<std::string>{"later"});
}

TEST_F(KavoDataTrackerTest, AnEventWithoutParametersIsARecordOfFourFieldsWithEmptyMaps) {
  remoteArrives(trackerOn());
  // Stored after the tracker was set up, so userType can show "vip" only if the preference is read
  // later than that.
  prefs.set_string("Red_User_Type", "vip");
  manager().trackEvent("plain", std::nullopt, std::nullopt);
  const auto records = posted();
  ASSERT_EQ(records.size(), 1u);
  const nlohmann::ordered_json& record = records[0];
  EXPECT_EQ(keys(record),
            (std::vector<std::string>{"eventName", "userInfo", "parameters", "atadInfoParameters"}));
  EXPECT_EQ(record["parameters"], nlohmann::ordered_json::object());
  EXPECT_EQ(record["atadInfoParameters"], nlohmann::ordered_json::object());
  EXPECT_EQ(keys(record["userInfo"]),
            (std::vector<std::string>{"identifier", "udid", "idfa", "channelID", "AndroidID", "IMEI", "OAID",
                                      "userType", "currentTimeMillis"}));
  EXPECT_EQ(record["userInfo"]["identifier"], "com.example.tracked");
  EXPECT_EQ(record["userInfo"]["channelID"], "store");
  EXPECT_EQ(record["userInfo"]["AndroidID"], host->device_ids().android_id);
  EXPECT_EQ(record["userInfo"]["userType"], "vip");
  // The time differs from run to run, so only its form is checked: get throws if the member is not
  // a text.
  EXPECT_FALSE(record["userInfo"]["currentTimeMillis"].get<std::string>().empty());
}

TEST_F(KavoDataTrackerTest,
       TheInitEventGoesOutOnceOnTheFirstFrameAfterTheConfigurationWithTheFullDescription) {
  tick();
  EXPECT_TRUE(postedNames().empty());
  GameConfig baseOnly;
  // With the base switch alone, a frame must neither send the init event nor use it up, since it
  // is still expected once the tracker switch arrives.
  baseOnly.openDataTrackerBase = true;
  remoteArrives(baseOnly);
  tick();
  EXPECT_TRUE(postedNames().empty()) << "the init event belongs to the tracker switch";
  remoteArrives(trackerOn());
  tick();
  // A second frame under the same configuration: a repeated init event would make two records.
  tick();
  const auto records = posted();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0]["eventName"], "KavoDataTracker_Init");
  // 14 members against the 9 of an ordinary event: device, deviceModel, operatingSystem, version
  // and internet are added, and the order differs too.
  EXPECT_EQ(keys(records[0]["userInfo"]),
            (std::vector<std::string>{"device", "deviceModel", "operatingSystem", "version", "idfa",
                                      "internet", "currentTimeMillis", "identifier", "udid", "channelID",
                                      "AndroidID", "IMEI", "OAID", "userType"}));
  EXPECT_EQ(records[0]["userInfo"]["device"], "android");
  EXPECT_EQ(records[0]["userInfo"]["version"], "2.3.4");
  EXPECT_EQ(records[0]["userInfo"]["internet"], "ReachableViaLocalAreaNetwork");
}

TEST_F(KavoDataTrackerTest, BaseEventsHaveTheirOwnSwitch) {
  GameConfig trackerOnly;
  trackerOnly.openDataTracker = true;
  remoteArrives(trackerOnly);
  // Only openDataTracker was switched on, so the base event must be held back while the ordinary
  // one passes.
  KavoDataTracker::trackBase("Base_StartGame", std::nullopt);
  manager().trackEvent("ordinary", std::nullopt, std::nullopt);
  EXPECT_EQ(postedNames(), std::vector<std::string>{"ordinary"});
}

TEST_F(KavoDataTrackerTest, TheAdMapCopiesTheDefaultAndConfiguredCallbackMembersPresent) {
  GameConfig config = trackerOn();
  config.showAtadInfoParameters = true;
  config.atadInfoParameters = {"currency", "adsource_price", "missing"};
  remoteArrives(config);
  const std::string callback =
      R"({"adsource_index":2,"adsource_price":1.5,"publisher_revenue":0.01,"adunit_format":"RewardedVideo",)"
      R"("currency":"CNY","network_type":"Network","scenario_id":null})";
  manager().trackEvent("rv", std::nullopt, TrackParameters{{"callbackInfo", callback}});
  const auto records = posted();
  ASSERT_EQ(records.size(), 1u);
  const nlohmann::ordered_json& ad = records[0]["atadInfoParameters"];
  // network_type is in the callback but not in the map, so members are picked by name and not
  // copied wholesale. The configured name "missing" has no member to copy and leaves no entry.
  EXPECT_EQ(keys(ad), (std::vector<std::string>{"adsource_index", "adsource_price", "publisher_revenue",
                                                "adunit_format", "currency"}))
      << "no channel in the callback, none in the map; each name once";
  // Numbers turn into texts on the way: 2 in the callback is "2" here.
  EXPECT_EQ(ad["adsource_index"], "2");
  EXPECT_EQ(ad["adunit_format"], "RewardedVideo");
}

TEST_F(KavoDataTrackerTest, TheAdMapStaysEmptyWhenSwitchedOffOrUnreadable) {
  GameConfig config = trackerOn();
  remoteArrives(config);
  // showAtadInfoParameters is set only after this event, so even a readable callback must give an
  // empty map.
  manager().trackEvent("off", std::nullopt, TrackParameters{{"callbackInfo", R"({"channel":"c"})"}});
  config.showAtadInfoParameters = true;
  remoteArrives(config);
  manager().trackEvent("broken", std::nullopt, TrackParameters{{"callbackInfo", "{oops"}});
  // The same kind of JSON under another key must be ignored: only callbackInfo feeds the ad map.
  manager().trackEvent("otherKey", std::nullopt, TrackParameters{{"position", R"({"channel":"c"})"}});
  const std::string deep = R"({"channel":)" + std::string(100000, '[') + std::string(100000, ']') + "}";
  manager().trackEvent("deep", std::nullopt, TrackParameters{{"callbackInfo", deep}});
  const auto records = posted();
  // All four events are still posted, so an unreadable callback costs the ad map and not the
  // record.
  ASSERT_EQ(records.size(), 4u);
  for (const auto& record : records)
    EXPECT_EQ(record["atadInfoParameters"], nlohmann::ordered_json::object());
  EXPECT_TRUE(log.has_error("Error:"));
}

TEST_F(KavoDataTrackerTest, TextsOutsidePrintableAsciiAreEscaped) {
  KavoDataTracker::TrackData data;
  data.eventName = "红包";
  data.parameters = {{"tab", "a\tb"}, {"é", "x"}};
  const std::string json = KavoDataTracker::ToJson(data);
  EXPECT_EQ(json, R"({"eventName":"\u7ea2\u5305","userInfo":{},"parameters":{"tab":"a\tb","\u00e9":"x"},)"
                  R"("atadInfoParameters":{}})");
  // Where char is signed, a raw UTF-8 byte is negative and fails the first half; where it is
  // unsigned, it fails the second.
  for (const char c : json) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << "byte " << static_cast<int>(c);
}

}  // namespace
