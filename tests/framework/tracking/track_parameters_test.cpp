/*
 * Checks that track parameters form a map in insertion order and that this order survives on the
 * way to each receiver. The first test uses the container alone; the others send events through
 * the manager and read the keys back from TalkingData, the posted record and, in the table test,
 * AppsFlyer, Firebase and the log. keysOf and jsonAfter reduce these different outputs to plain
 * key lists, so one expected list serves them all.
 */
#include "framework/tracking/track_parameters.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "framework/tracking/firebase_data_tracker.h"
#include "platform/android/host_classes.h"
#include "tracking_fixture.h"

namespace {

using namespace tracking_test;
using KavoGames::Tracking::FirebaseDataTracker;
using Keys = std::vector<std::string>;

Keys keysOf(const TrackParameters& parameters) {
  Keys keys;
  for (const auto& [key, value] : parameters) keys.push_back(key);
  return keys;
}

Keys keysOf(const nlohmann::ordered_json& object) {
  Keys keys;
  for (const auto& [key, value] : object.items()) keys.push_back(key);
  return keys;
}

/// The JSON object that follows `marker` in the first message line containing it.
nlohmann::ordered_json jsonAfter(const test_support::LogCapture& log, const std::string& marker) {
  // The first matching line wins, so the marker has to be specific to one event. The rest of that
  // line must be JSON to its end, or parse throws.
  for (const std::string& line : log.lines(engine::LogType::Message)) {
    const std::size_t at = line.find(marker);
    if (at != std::string::npos) return nlohmann::ordered_json::parse(line.substr(at + marker.size()));
  }
  // A null value has no items, so keysOf gives an empty list and the caller's comparison fails.
  return nullptr;
}

TEST(TrackParametersTest, KeepsTheFirstValueOfAKeyAtItsFirstPlace) {
  TrackParameters parameters{{"b", "1"}, {"a", "2"}, {"b", "3"}};
  parameters["c"] = "4";
  // Assigning to a key that exists replaces its value but must not move it: b becomes "5" and is
  // still listed before a and c.
  parameters["b"] = "5";
  EXPECT_EQ(keysOf(parameters), (Keys{"b", "a", "c"}));
  EXPECT_EQ(parameters.at("b"), "5");
  EXPECT_EQ(parameters.at("a"), "2");
  // Unlike operator[], which added c above, at must throw for an absent key.
  EXPECT_THROW((void)parameters.at("z"), std::out_of_range);
  EXPECT_NE((TrackParameters{{"a", "1"}, {"b", "2"}}), (TrackParameters{{"b", "2"}, {"a", "1"}}))
      << "the order is part of the value";
}

class TrackParameterOrderTest : public TrackingFixture {
 protected:
  // All receivers have to be ready before the first event: the remote configuration opens posting,
  // and AppsFlyer takes events only once it has a key.
  void SetUp() override {
    TrackingFixture::SetUp();
    KavoDataTracker::DoSomething();
    remoteArrives(trackerOn());
    firebase->init("");
    manager().RegisterTracker(firebase);
    manager().InitAppsFlyer("AF-KEY");
  }

  std::shared_ptr<FirebaseDataTracker> firebase = std::make_shared<FirebaseDataTracker>();
};

TEST_F(TrackParameterOrderTest, EveryReceiverListsTheParametersInTheOrderTheyWereAdded) {
  struct Case {
    std::string event;
    Keys keys;
  };
  // In the first three rows the keys are out of alphabetical order, so a receiver that sorted them
  // would fail.
  const Case cases[] = {
      {"FinishTarget", {"level", "target_num", "score", "max_score", "shootTimes", "totalTimes"}},
      {"LevelUp", {"level", "score", "max_score"}},
      {"EnterGame", {"ScreenWidth", "ScreenHeight"}},
      {"CanShowReward", {"canShow", "numCount"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    TrackParameters parameters;
    // The right side of an assignment is evaluated first, so size is read before the key is added.
    // LevelUp gets level=0, score=1 and max_score=2.
    for (const std::string& key : c.keys) parameters[key] = std::to_string(parameters.size());
    const Keys& expected = c.keys;
    manager().trackEvent(c.event, parameters, std::nullopt);

    const auto talkingData = analytics->events(c.event);
    ASSERT_EQ(talkingData.size(), 1u);
    EXPECT_EQ(keysOf(*talkingData[0].parameters), expected) << "TalkingData";
    // Calls of earlier rows stay recorded, so the last one is taken; it must belong to the event
    // just sent.
    const auto appsFlyer = analytics->calls_of("AppsFlyer").back();
    EXPECT_EQ(keysOf(*appsFlyer.parameters), expected) << "AppsFlyer";
    const auto firebaseCall = host->calls_of(platform::host::kFirebasePlugin).back();
    EXPECT_EQ(keysOf(nlohmann::ordered_json::parse(firebaseCall.args.at(1).as_string())), expected)
        << "the Firebase host call";
    const nlohmann::ordered_json record = posted().back();
    EXPECT_EQ(record["eventName"], c.event);
    EXPECT_EQ(keysOf(record["parameters"]), expected) << "the posted record";
    EXPECT_EQ(keysOf(jsonAfter(log, "trackEvent:" + c.event + ", jsonParams:")), expected)
        << "the manager's log";
    std::string desktopLine = "DesktopAnalytics: TalkingData.OnEvent " + c.event;
    // Built from the row's keys and not by walking the map, so the line checks the order and the
    // values together.
    for (const std::string& key : c.keys) desktopLine += " " + key + "=" + parameters.at(key);
    EXPECT_TRUE(log.has(engine::LogType::Message, desktopLine)) << "the desktop client's log";
  }
}

TEST_F(TrackParameterOrderTest, HostEventsKeepTheOrderOfTheHostsMembers) {
  // z, a, m is not a sorted order, so only keeping the order of the host's text gives the expected
  // list.
  manager().NativeTrackEvent(R"({"eventName":"revenue","parameters":{"z":1,"a":true,"m":"x"}})");
  const auto talkingData = analytics->events("revenue");
  ASSERT_EQ(talkingData.size(), 1u);
  EXPECT_EQ(keysOf(*talkingData[0].parameters), (Keys{"z", "a", "m"}));
  ASSERT_FALSE(posted().empty());
  EXPECT_EQ(keysOf(posted().back()["parameters"]), (Keys{"z", "a", "m"})) << "the posted record";
}

}  // namespace
