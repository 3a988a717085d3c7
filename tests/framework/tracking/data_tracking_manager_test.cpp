/*
 * Drives the tracking manager through direct calls, JSON events from the host side and focus
 * changes, then reads the results at the registered trackers, in the recorded analytics and host
 * calls, in the posted records and in the captured log. The trackers defined here either record
 * their arguments or throw. Each test first registers or configures what it needs and only then
 * sends events, because the configuration in place at that moment decides which receivers an event
 * reaches.
 */
#include "framework/tracking/data_tracking_manager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "engine/render/screen.h"
#include "platform/android/host_message_inbox.h"
#include "platform/android/host_classes.h"
#include "tracking_fixture.h"

namespace {

using namespace tracking_test;
using KavoGames::BuildTools::Config::AppConfig;
using KavoGames::Tracking::AnalyticsCall;
using KavoGames::Tracking::DataTracker;

/// What a tracker was handed.
struct Seen {
  std::string eventName;
  std::string label;
  // Both maps stay optional so that a test can tell an event sent without a map from one sent with
  // an empty map.
  std::optional<TrackParameters> parameters;
  std::optional<TrackParameters> atadInfoParameters;
};

// Appends a copy of the arguments on each call, so the vectors keep the order of delivery. The
// class is not final because OtherTracker derives from it to get a dynamic type of its own.
class RecordingTracker : public DataTracker {
 public:
  void init(const std::string&) override {}
  void trackEvent(const std::string& eventName, const std::string& label,
                  const std::optional<TrackParameters>& parameters,
                  const std::optional<TrackParameters>& atadInfoParameters) override {
    seen.push_back(Seen{eventName, label, parameters, atadInfoParameters});
  }
  void trackLevel(const std::string& type, const std::string& level) override {
    // Both arguments are folded into one text to compare at once: type "start" and level "3" are
    // kept as "start:3".
    levels.push_back(type + ":" + level);
  }
  std::vector<Seen> seen;
  std::vector<std::string> levels;
};

// Adds no behaviour. Only its dynamic type differs from RecordingTracker, which the check for
// repeated types must be able to tell apart.
class OtherTracker final : public RecordingTracker {};

// Throws from both event methods while init succeeds, so the failure comes at delivery and not at
// the start.
class ThrowingTracker final : public DataTracker {
 public:
  void init(const std::string&) override {}
  void trackEvent(const std::string&, const std::string&, const std::optional<TrackParameters>&,
                  const std::optional<TrackParameters>&) override {
    throw std::runtime_error("tracker broke");
  }
  void trackLevel(const std::string&, const std::string&) override {
    throw std::runtime_error("tracker broke");
  }
};

class DataTrackingManagerTest : public TrackingFixture {
 protected:
  // Shares the tracker with the manager so that its vectors can be read after events were sent.
  // The returned pointer does not tell whether the manager accepted the tracker: a second call in
  // the same test still returns one, which then stays empty.
  std::shared_ptr<RecordingTracker> registerRecording() {
    auto tracker = std::make_shared<RecordingTracker>();
    manager().RegisterTracker(tracker);
    return tracker;
  }
};

TEST_F(DataTrackingManagerTest, AnEventReachesTheTrackersTalkingDataAndAppsFlyerOnceItHasAKey) {
  prefs.set_string("userLabel", "B");
  const auto tracker = registerRecording();
  manager().trackEvent("plain", std::nullopt, std::nullopt);
  manager().InitAppsFlyer("");
  // Sent between the two InitAppsFlyer calls: the tracker and TalkingData must see this event,
  // AppsFlyer must not.
  manager().trackEvent("withParameters", TrackParameters{{"a", "1"}},
                       TrackParameters{{"callbackInfo", "{}"}});
  manager().InitAppsFlyer("AF-KEY");
  manager().trackEvent("afterKey", TrackParameters{{"b", "2"}}, std::nullopt);

  // All three events arrive in sending order, so index 0 is plain, 1 is withParameters and 2 is
  // afterKey. ASSERT guards the indexing that follows.
  ASSERT_EQ(tracker->seen.size(), 3u);
  EXPECT_EQ(tracker->seen[1].label, "B");
  EXPECT_EQ(tracker->seen[1].parameters, (TrackParameters{{"a", "1"}}));
  EXPECT_EQ(tracker->seen[1].atadInfoParameters, (TrackParameters{{"callbackInfo", "{}"}}));
  EXPECT_FALSE(tracker->seen[0].parameters.has_value());

  const auto plain = analytics->events("plain");
  ASSERT_EQ(plain.size(), 1u);
  EXPECT_FALSE(plain[0].label.has_value()) << "an event without parameters goes by name alone";
  const auto withParameters = analytics->events("withParameters");
  ASSERT_EQ(withParameters.size(), 1u);
  EXPECT_EQ(withParameters[0].label, "B");
  EXPECT_EQ(withParameters[0].parameters, (TrackParameters{{"a", "1"}}));

  const auto appsFlyer = analytics->calls_of("AppsFlyer");
  // The two calls are the Start and the TrackRichEvent for afterKey; the two earlier events must
  // add nothing.
  ASSERT_EQ(appsFlyer.size(), 2u) << "no AppsFlyer call before it has a key";
  EXPECT_EQ(appsFlyer[0].method, "Start");
  EXPECT_EQ(appsFlyer[0].args[2], "AppsFlyerTrackerCallbacks");
  EXPECT_EQ(appsFlyer[1].method, "TrackRichEvent");
  EXPECT_EQ(appsFlyer[1].args[0], "afterKey");
  EXPECT_EQ(appsFlyer[1].parameters, (TrackParameters{{"b", "2"}}));
  // The whole line is compared, including the space after the colon, so a change to the
  // serializer's spacing breaks this check.
  EXPECT_TRUE(log.has(engine::LogType::Message,
                      R"(+++++++++++++++++++++trackEvent:withParameters, jsonParams:{"a": "1"})"));
}

TEST_F(DataTrackingManagerTest, ASecondTrackerOfTheSameTypeIsRefusedAndTheFirstKept) {
  const auto first = registerRecording();
  const auto second = registerRecording();
  const auto other = std::make_shared<OtherTracker>();
  manager().RegisterTracker(other);
  // Sent after all three registrations, so the counts show who was kept: first has 1, second 0 and
  // other 1.
  manager().trackEvent("x", std::nullopt, std::nullopt);
  // The refusal reports the bare type name, without the anonymous namespace in which the type is
  // declared.
  EXPECT_TRUE(log.has_error("Tracker [RecordingTracker] has been registered!"));
  EXPECT_EQ(first->seen.size(), 1u);
  EXPECT_TRUE(second->seen.empty());
  EXPECT_EQ(other->seen.size(), 1u) << "a derived type is a type of its own";
}

TEST_F(DataTrackingManagerTest, AThrowingTrackerStopsNeitherTheOthersNorTheOutsideServices) {
  // Registered ahead of the recording tracker: if its exception ended the delivery, the later
  // tracker could miss both the event and the level.
  manager().RegisterTracker(std::make_shared<ThrowingTracker>());
  const auto after = registerRecording();
  manager().InitAppsFlyer("AF-KEY");
  manager().trackEvent("x", std::nullopt, std::nullopt);
  manager().trackLevel("start", "3");
  EXPECT_EQ(after->seen.size(), 1u);
  EXPECT_EQ(after->levels, std::vector<std::string>{"start:3"});
  EXPECT_EQ(analytics->events("x").size(), 1u);
  // Start and the one event make two, so trackLevel must not add an AppsFlyer call.
  EXPECT_EQ(analytics->calls_of("AppsFlyer").size(), 2u);
  EXPECT_TRUE(log.has_error("tracker broke"));
}

TEST_F(DataTrackingManagerTest, HostEventsCarryTheirMembersAsTexts) {
  const auto tracker = registerRecording();
  struct Case {
    const char* json;
    std::optional<TrackParameters> parameters;  // nullopt: nothing is sent
    TrackParameters atadInfoParameters;
  };
  // The first row pins the text form of several JSON kinds: 1 gives "1", true gives "True" with a
  // capital, 1.5 gives "1.5" and [1] stays as JSON text. Parameters that are not an object turn
  // into an empty map and the event still goes out, whereas a missing eventName or an array at the
  // root sends nothing.
  const Case cases[] = {
      {R"({"eventName":"x","parameters":{"a":1,"b":true,"c":"s","d":1.5,"e":null,"f":[1]}})",
       TrackParameters{{"a", "1"}, {"b", "True"}, {"c", "s"}, {"d", "1.5"}, {"e", ""}, {"f", "[1]"}},
       {}},
      {R"({"eventName":"x","parameters":{"b":false},"atadInfoParameters":{"callbackInfo":"{\"id\":\"7\"}"}})",
       TrackParameters{{"b", "False"}},
       {{"callbackInfo", R"({"id":"7"})"}}},
      {R"({"eventName":"x","parameters":"not an object"})", TrackParameters{}, {}},
      {R"({"parameters":{"a":1}})", std::nullopt, {}},
      {R"([1,2])", std::nullopt, {}},
      {"", std::nullopt, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // The rows share one tracker, so it is emptied first; otherwise the size checks would count
    // events of earlier rows.
    tracker->seen.clear();
    manager().NativeTrackEvent(c.json);
    if (!c.parameters) {
      EXPECT_TRUE(tracker->seen.empty());
      continue;
    }
    // ASSERT protects the index 0 below. Its failure leaves the whole test, so the remaining rows
    // would not run.
    ASSERT_EQ(tracker->seen.size(), 1u);
    EXPECT_EQ(tracker->seen[0].eventName, "x");
    EXPECT_EQ(tracker->seen[0].parameters, c.parameters) << "both maps are given, possibly empty";
    EXPECT_EQ(tracker->seen[0].atadInfoParameters, c.atadInfoParameters);
  }
  // Checked before the malformed text is sent, which shows that the rows sending nothing are also
  // silent in the log. Only the parse failure below may log an error.
  EXPECT_EQ(log.error_count(), 0u);
  manager().NativeTrackEvent("{not json");
  EXPECT_TRUE(tracker->seen.empty());
  EXPECT_EQ(log.lines(engine::LogType::Error), std::vector<std::string>{"JavaTrackEvent Error"});
}

TEST_F(DataTrackingManagerTest, HostEventsNestedTooDeeplyAreRefusedAndLogged) {
  const auto tracker = registerRecording();
  // The brackets are balanced and the JSON is well formed, so its depth of 100000 is the only
  // ground for refusing it.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  manager().NativeTrackEvent(R"({"eventName":"x","parameters":{"a":)" + deep + "}}");
  manager().IOSNativeTrackEvent(R"({"eventName":"x","position":)" + deep + "}");
  EXPECT_TRUE(tracker->seen.empty());
  // One error for each entry point in call order, compared letter for letter.
  EXPECT_EQ(log.lines(engine::LogType::Error), (std::vector<std::string>{"JavaTrackEvent Error", "IOSrackEvent Error"}));
  manager().NativeTrackEvent(R"({"eventName":"x","parameters":{"a":[[[{"b":[1]}]]]}})");
  ASSERT_EQ(tracker->seen.size(), 1u) << "ordinary nesting still reads";
  // A nested value is not flattened: it arrives as one parameter holding its compact JSON text.
  EXPECT_EQ(tracker->seen[0].parameters, (TrackParameters{{"a", R"([[[{"b":[1]}]]])"}}));
}

TEST_F(DataTrackingManagerTest, HostEventsWithTooManyMembersAreRefusedAndLogged) {
  const auto tracker = registerRecording();
  // Builds an event with the members p0, p1 and so on, all with the value 1. The condition on i
  // leaves out the comma before the first member, so 2 gives {"p0":1,"p1":1} and 0 gives an empty
  // object.
  const auto eventWith = [](int parameters) {
    std::string json = R"({"eventName":"x","parameters":{)";
    for (int i = 0; i < parameters; ++i) json += (i ? ",\"p" : "\"p") + std::to_string(i) + "\":1";
    return json + "}}";
  };
  // The test fixes the limit only loosely: 50000 members must be refused and 1000 must be read,
  // with nothing said about the numbers between.
  manager().NativeTrackEvent(eventWith(50000));
  EXPECT_TRUE(tracker->seen.empty());
  EXPECT_EQ(log.lines(engine::LogType::Error), std::vector<std::string>{"JavaTrackEvent Error"});
  manager().NativeTrackEvent(eventWith(1000));
  ASSERT_EQ(tracker->seen.size(), 1u) << "a thousand parameters still read";
  EXPECT_EQ(tracker->seen[0].parameters->size(), 1000u);
}

TEST_F(DataTrackingManagerTest, IosHostEventsTakeThePositionAndTheCallback) {
  const auto tracker = registerRecording();
  // The members are flat here, beside eventName, and are expected in different maps: position in
  // the parameters, callbackInfo in the atad map.
  manager().IOSNativeTrackEvent(R"({"eventName":"rv","position":"OpenRed","callbackInfo":"{\"id\":\"9\"}"})");
  manager().IOSNativeTrackEvent(R"({"eventName":"bare"})");
  ASSERT_EQ(tracker->seen.size(), 2u);
  EXPECT_EQ(tracker->seen[0].parameters, (TrackParameters{{"position", "OpenRed"}}));
  EXPECT_EQ(tracker->seen[0].atadInfoParameters, (TrackParameters{{"callbackInfo", R"({"id":"9"})"}}));
  // Compared with an empty map and not with nullopt: without a position the parameters must still
  // be present.
  EXPECT_EQ(tracker->seen[1].parameters, TrackParameters{});
  manager().IOSNativeTrackEvent("]");
  EXPECT_EQ(log.lines(engine::LogType::Error), std::vector<std::string>{"IOSrackEvent Error"});
}

TEST_F(DataTrackingManagerTest, TheHostAddressesTheManagersObjectByNameFromItsOwnThread) {
  const auto tracker = registerRecording();
  // Read before the thread starts, so the host thread captures only this string and does not touch
  // the manager.
  const std::string object = manager().game_object().name();
  std::thread hostThread([&object] {
    platform::HostMessageInbox::Post(object, "NativeTrackEvent", R"({"eventName":"fromHost"})");
    platform::HostMessageInbox::Post("SomeoneElse", "NativeTrackEvent",
                                                R"({"eventName":"notOurs"})");
    platform::HostMessageInbox::Post(object, "Unknown", "{}");
  });
  // After the join all three posts have been made, so a tracker that is still empty shows that
  // posting alone delivers nothing.
  hostThread.join();
  EXPECT_TRUE(tracker->seen.empty()) << "delivered on the main thread, in a frame";
  tick();
  ASSERT_EQ(tracker->seen.size(), 1u);
  EXPECT_EQ(tracker->seen[0].eventName, "fromHost");
  EXPECT_TRUE(log.has_error("unknown operation Unknown"));
  EXPECT_EQ(platform::HostMessageInbox::Take("SomeoneElse").size(), 1u)
      << "other objects keep theirs";
}

TEST_F(DataTrackingManagerTest, InitStartsTheServicesAndSendsTheStartEventsWithoutLoggingAKey) {
  // Set before Init, because EnterGame must carry this size as the texts "720" and "1280".
  engine::Screen::set_size({720, 1280});
  AppConfig app = AppConfig::FromText(kAppConfig);
  app.talkingDataAdTrackingKey = "TD-AD-KEY";
  app.appFlyersKey = "AF-KEY";
  app.RangersAppLogId = "RANGERS-ID";
  manager().Init(app);

  const auto talkingData = analytics->calls_of("TalkingData");
  // At least five: the four start-up calls checked by index, whose order is fixed here, and
  // whatever Init sends after them.
  ASSERT_GE(talkingData.size(), 5u);
  EXPECT_EQ(talkingData[0].method, "SetLogEnabled");
  EXPECT_EQ(talkingData[1].method, "OnStart");
  EXPECT_EQ(talkingData[1].args[0], app.GetLocalizedConfig().talkingDataKey)
      << "the key of the device language";
  EXPECT_EQ(talkingData[1].args[1], "store");
  EXPECT_EQ(talkingData[2].method, "SetExceptionReportEnabled");
  EXPECT_EQ(talkingData[3].method, "AdTrackingInit");
  EXPECT_EQ(talkingData[3].args[0], "TD-AD-KEY");
  const auto enter = analytics->events("EnterGame");
  ASSERT_EQ(enter.size(), 1u);
  EXPECT_EQ(enter[0].parameters, (TrackParameters{{"ScreenWidth", "720"}, {"ScreenHeight", "1280"}}));
  const auto appsFlyer = analytics->calls_of("AppsFlyer");
  ASSERT_FALSE(appsFlyer.empty());
  EXPECT_EQ(appsFlyer[0].args,
            (std::vector<std::string>{"AF-KEY", "com.example.tracked", "AppsFlyerTrackerCallbacks"}));
  const auto rangers = host->calls_of(platform::host::kRangersAppLogPlugin);
  ASSERT_EQ(rangers.size(), 3u);
  EXPECT_EQ(rangers[0].method, "Init");
  EXPECT_EQ(rangers[0].args, (platform::HostArgs{"RANGERS-ID", "default"}));
  EXPECT_EQ(rangers[1].method, "setEnableLog");
  EXPECT_EQ(rangers[2].method, "setEnablePlay");
  EXPECT_TRUE(log.has(engine::LogType::Message, "Init TalkingDataAdTrackingKey..."));
  // Goes through each captured record whatever its type, so a key in a warning or an error fails
  // the test just as one in a message does.
  for (const engine::LogRecord& line : log.records())
    for (const char* key : {"TD-KEY-CN", "TD-KEY-EN", "TD-AD-KEY", "AF-KEY"})
      EXPECT_EQ(line.condition.find(key), std::string::npos)
          << "a service key in the log: " << line.condition;
  EXPECT_TRUE(postedNames().empty()) << "Base_StartGame waits for a configuration";
}

TEST_F(DataTrackingManagerTest, TrackingIOStartsOnlyWhenAskedForAManualStart) {
  AppConfig app = AppConfig::FromText(kAppConfig);
  app.trackingIOKey = "IO-KEY";
  manager().Init(app);
  // In this round the key is set but the test has not switched the manual start on, so even the
  // explicit call must start nothing.
  manager().trackingIOManualInit();
  EXPECT_TRUE(analytics->calls_of("TrackingIO").empty());
  app.trackingIOManualInit = true;
  manager().Init(app);
  manager().trackingIOManualInit();
  const auto io = analytics->calls_of("TrackingIO");
  // One call over both rounds: if the second Init also started the service by itself, there would
  // be two.
  ASSERT_EQ(io.size(), 1u);
  EXPECT_EQ(io[0].args, (std::vector<std::string>{"IO-KEY", "store"}));
  EXPECT_TRUE(log.has(engine::LogType::Message, "TrackingIO manual init!"));
}

TEST_F(DataTrackingManagerTest, FocusSendsTheBaseEventsAndDestructionEndsTheSession) {
  // The tracker, its configuration and one frame come before the focus changes, so
  // KavoDataTracker_Init is the first posted name and the base events find their switch open.
  KavoDataTracker::DoSomething();
  remoteArrives(trackerOn());
  tick();
  // Losing focus must post Base_Backstage and regaining it Base_Reception, so the order of these
  // two calls sets the order of the names below.
  scene.send_application_focus(false);
  scene.send_application_focus(true);
  EXPECT_EQ(postedNames(),
            (std::vector<std::string>{"KavoDataTracker_Init", "Base_Backstage", "Base_Reception"}));
  scene.destroy(manager().game_object());
  tick();
  const auto talkingData = analytics->calls_of("TalkingData");
  ASSERT_FALSE(talkingData.empty());
  // Looking at the last call asks for more than the presence of OnEnd: nothing may go to
  // TalkingData after it.
  EXPECT_EQ(talkingData.back().method, "OnEnd");
  EXPECT_TRUE(log.has(engine::LogType::Message, "onDestroy"));
}

}  // namespace
