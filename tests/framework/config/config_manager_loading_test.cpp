// The loader against real HTTP on loopback: a first remote success, a host that is down and comes
// up, hosts that answer badly, and texts that cannot be read.

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>

#include "engine/net/loopback_server.h"
#include "framework/config/game_config_helper.h"
#include "loader_fixture.h"

namespace {

using namespace std::chrono_literals;
using config_test::configText;
using config_test::LoaderConfig;
using KavoGames::Config::GameConfigHelper;

/// A configuration host that answers /config/<version>?t=<ms> with whatever the test sets.
class ConfigHost {
 public:
  ConfigHost() {
    // The handler runs on the server's threads and uses this object, so tests declare the host
    // before the server that serves it, and the server is destroyed first.
    server_.Get(R"(/config/([^/]*))", [this](const httplib::Request& request, httplib::Response& response) {
      Reply reply;
      {
        // The reply is copied and the request recorded under the lock, but the delay is slept
        // outside it, so answer() and paths() are not held up by a slow reply.
        std::lock_guard lock(mutex_);
        reply = reply_;
        paths_.push_back(request.path + "?t=" + request.get_param_value("t"));
      }
      if (reply.delay > 0ms) std::this_thread::sleep_for(reply.delay);
      response.status = reply.status;
      response.set_content(reply.body, "application/json");
    });
  }

  struct Reply {
    int status = 200;
    std::string body;
    std::chrono::milliseconds delay{0};
  };

  void answer(Reply reply) {
    std::lock_guard lock(mutex_);
    reply_ = std::move(reply);
  }
  // Returns a copy, so a test can inspect the list while further requests arrive.
  [[nodiscard]] std::vector<std::string> paths() {
    std::lock_guard lock(mutex_);
    return paths_;
  }
  httplib::Server& server() { return server_; }

 private:
  httplib::Server server_;
  std::mutex mutex_;
  Reply reply_;
  std::vector<std::string> paths_;
};

class ConfigLoading : public config_test::LoaderFixture {
 protected:
  static std::string pattern(int port) {
    return "http://127.0.0.1:" + std::to_string(port) + "/config/{0}?t={1}";
  }
};

TEST_F(ConfigLoading, FirstRemoteSuccessFiresLoadedThenRemoteWithTheSameRecord) {
  ConfigHost host;
  // Weights of 100 and 0 make the draw certain, so the test can expect "A".
  host.answer({200, configText({{"A", 100}, {"B", 0}})});
  net_test::LoopbackServer serving(host.server(), "http");
  // A usable built-in text is offered on purpose: localReads staying 0 shows that a remote success
  // does not touch it.
  localText = configText({{"Local", 100}});
  init(pattern(serving.port()));

  ASSERT_TRUE(runUntil([&] { return delivered.size() == 2; }));
  EXPECT_EQ(delivered[0].event, "loaded");
  EXPECT_EQ(delivered[1].event, "remote");
  EXPECT_EQ(delivered[0].label, "A");
  EXPECT_EQ(delivered[0].record, delivered[1].record) << "the same record";
  EXPECT_TRUE(manager().IsRemoteLoaded());
  EXPECT_TRUE(GameConfigHelper::IsRemoteConfigLoaded());
  ASSERT_NE(GameConfigHelper::GetRemoteConfig<LoaderConfig>(), nullptr);
  EXPECT_EQ(GameConfigHelper::GetRemoteConfig<LoaderConfig>()->userLabel, "A");
  EXPECT_EQ(GameConfigHelper::GetConfig<LoaderConfig>()->userLabel, "A");
  EXPECT_EQ(prefs.get_string("userLabel"), "A");
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(localReads, 0);

  // The version and the time come from fixed values, so the whole address can be predicted.
  const std::string expectedPath = "/config/2.5.1?t=" + std::to_string(config_test::kNowMillis);
  EXPECT_EQ(host.paths(), std::vector<std::string>{expectedPath});
  EXPECT_TRUE(logged("config url:" + serving.url(expectedPath)));
  for (const char* line : {"Start Load Config!", "Load Config. ReadLocal=True", "UserLabel:", "UserLabel:A",
                           "Config Loaded!"})
    EXPECT_TRUE(logged(line)) << line;
  // These two lines belong to the second, remote-only phase, which is not entered when the first
  // fetch succeeds.
  EXPECT_FALSE(logged("Start Load Remote Config!"));
  EXPECT_FALSE(logged("Remote Config Loaded!"));

  // Five seconds is longer than the retry pause, so a stray second fetch would show up here.
  runFor(5.0);
  EXPECT_EQ(delivered.size(), 2u) << "nothing more once the remote text is in";
  EXPECT_EQ(host.paths().size(), 1u);
}

TEST_F(ConfigLoading, HostDownUsesTheBuiltInTextAndRetriesEverySecondUntilItComesUp) {
  // Held by pointer so the port can be released in the middle of the test and taken over by a real
  // host.
  auto refusing = std::make_unique<net_test::RefusingPort>();
  const int port = refusing->port();
  localText = configText({{"Local", 100}});
  init(pattern(port));

  ASSERT_TRUE(runUntil([&] { return delivered.size() == 1; }));
  EXPECT_EQ(delivered[0].event, "loaded");
  EXPECT_EQ(delivered[0].label, "Local");
  EXPECT_TRUE(logged("use local gameconfig!"));
  EXPECT_FALSE(GameConfigHelper::IsRemoteConfigLoaded());
  EXPECT_EQ(manager().GetConfig()->userLabel, "Local");

  // Four addresses are the first fetch plus three from the remote-only phase that starts after the
  // built-in text was used.
  ASSERT_TRUE(runUntil([&] { return linesStartingWith("config url:").size() >= 4; }));
  EXPECT_TRUE(logged("Start Load Remote Config!"));
  EXPECT_TRUE(logged("Load Config. ReadLocal=False"));
  const auto fetches = linesStartingWith("config url:");
  // Starts at 2 because the step from the first fetch to the second is the change of phase and not
  // a retry. With four fetches, the gaps from the second to the third and from the third to the
  // fourth are checked.
  for (std::size_t i = 2; i < fetches.size(); ++i)
    EXPECT_GE(fetches[i]->time - fetches[i - 1]->time, 1.0) << "one second between retries";
  EXPECT_FALSE(GameConfigHelper::IsRemoteConfigLoaded());
  EXPECT_EQ(delivered.size(), 1u);
  EXPECT_EQ(failures, 0) << "a failed fetch with a built-in text is no failure";
  // Errors from the remote-only phase end in "readLocal:False", which tells them from the error of
  // the first fetch.
  bool errorLine = false;
  for (const auto& line : lines)
    errorLine |= line.type == engine::LogType::Error && line.text.ends_with(", readLocal:False");
  EXPECT_TRUE(errorLine);

  ConfigHost host;
  // The answer is set before the port opens, so the first request to get through already finds the
  // right text.
  host.answer({200, configText({{"Remote", 100}})});
  refusing.reset();
  ASSERT_TRUE(host.server().bind_to_port("127.0.0.1", port)) << "the freed port is taken";
  // listen_after_bind blocks until stop() is called, so it needs a thread of its own, and stop()
  // has to come before the join.
  std::thread listening([&] { host.server().listen_after_bind(); });
  ASSERT_TRUE(runUntil([&] { return delivered.size() == 2; }));
  host.server().stop();
  listening.join();

  EXPECT_EQ(delivered[1].event, "remote");
  EXPECT_EQ(delivered[1].label, "Remote");
  EXPECT_TRUE(logged("Remote Config Loaded!"));
  EXPECT_TRUE(GameConfigHelper::IsRemoteConfigLoaded());
  EXPECT_EQ(GameConfigHelper::GetRemoteConfig<LoaderConfig>()->userLabel, "Remote");
  // The label is stored again when the remote record takes over, because "Local" is no variant of
  // the new text.
  EXPECT_EQ(prefs.get_string("userLabel"), "Remote");
}

// One bad reply and the log lines it must leave. An empty error means that the wording of the
// error line is not checked.
struct BadAnswer {
  const char* name;
  ConfigHost::Reply reply;
  std::string error;  // the "error:" line
  std::string text;   // the "text:" line
};

// Lets the test framework print the short name and not the whole reply, which in one case is over
// four million bytes long.
void PrintTo(const BadAnswer& answer, std::ostream* out) { *out << answer.name; }

class FailedFetch : public ConfigLoading, public testing::WithParamInterface<BadAnswer> {};

TEST_P(FailedFetch, FallsBackToTheBuiltInTextWithTheFailureLogged) {
  ConfigHost host;
  host.answer(GetParam().reply);
  net_test::LoopbackServer serving(host.server(), "http");
  // Set before init so it covers the first fetch, and well below the 2000 ms delay of the Slow
  // case, which therefore ends by timeout.
  manager().SetRequestTimeout(300);
  localText = configText({{"Local", 100}});
  init(pattern(serving.port()));

  ASSERT_TRUE(runUntil([&] { return delivered.size() == 1; }));
  EXPECT_EQ(delivered[0].label, "Local");
  EXPECT_FALSE(manager().IsRemoteLoaded());
  // The first error line is the one of interest, since the remote-only phase goes on fetching and
  // may add more.
  const auto errors = linesStartingWith("error:");
  ASSERT_FALSE(errors.empty());
  if (!GetParam().error.empty()) {
    EXPECT_EQ(errors.front()->text, "error:" + GetParam().error);
  }
  EXPECT_TRUE(logged("text:" + GetParam().text));
  EXPECT_TRUE(logged("use local gameconfig!"));
  EXPECT_EQ(failures, 0);
}

// The Slow reply is a valid text labelled "Late", so seeing "Local" proves a late reply is not
// used. The TooLong body has 4194305 spaces and two braces, 4194307 bytes in all and three over
// the limit, and none of it reaches the "text:" line.
INSTANTIATE_TEST_SUITE_P(
    Hosts, FailedFetch,
    testing::Values(BadAnswer{"ErrorStatus", {500, "oops"}, "HTTP/1.1 500", "oops"},
                    BadAnswer{"NotFound", {404, ""}, "HTTP/1.1 404", ""},
                    BadAnswer{"EmptyBody", {200, ""}, "", ""},
                    BadAnswer{"Slow", {200, configText({{"Late", 100}}), 2000ms}, "", ""},
                    BadAnswer{"TooLong", {200, std::string(4u * 1024u * 1024u + 1u, ' ') + "{}"},
                              "the reply is longer than the limit of 4194304 bytes", ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct UnreadableText {
  const char* name;
  std::string body;
};

void PrintTo(const UnreadableText& text, std::ostream* out) { *out << text.name; }

class UnreadableRemoteText : public ConfigLoading, public testing::WithParamInterface<UnreadableText> {};

// A reply that arrives but cannot be read is treated differently from a failed fetch: the built-in
// text is not used although one is set, and no further attempt follows.
TEST_P(UnreadableRemoteText, FiresOneFailureAndNothingMore) {
  ConfigHost host;
  host.answer({200, GetParam().body});
  net_test::LoopbackServer serving(host.server(), "http");
  localText = configText({{"Local", 100}});
  init(pattern(serving.port()));

  ASSERT_TRUE(runUntil([&] { return failures > 0; }));
  // Ten seconds is longer than both the one-second and the five-second pause of the other failure
  // paths, so any retry would be caught.
  runFor(10.0);
  EXPECT_EQ(failures, 1);
  EXPECT_TRUE(delivered.empty());
  EXPECT_EQ(host.paths().size(), 1u) << "no retry after an unreadable text";
  EXPECT_FALSE(manager().HasConfig());
  EXPECT_NE(manager().GetConfig(), manager().GetConfig()) << "fresh default records";
  EXPECT_EQ(manager().GetConfig()->userLabel, "UserA");
  EXPECT_FALSE(GameConfigHelper::IsRemoteConfigLoaded());
  // No label is stored, so a failed load does not tie the player to a variant.
  EXPECT_FALSE(prefs.has_key("userLabel"));
  for (const auto& line : lines) EXPECT_LT(line.text.size(), 70'000u) << "a huge text is not logged whole";
}

// NoVariant is well-formed but has nothing to choose from, which counts as unreadable. Huge is
// 3145730 bytes, under the reply limit, so it arrives whole and fails only when it is read; it
// also exercises the cap on logged text.
INSTANTIATE_TEST_SUITE_P(
    Texts, UnreadableRemoteText,
    testing::Values(UnreadableText{"NotJson", "<html>busy</html>"},
                    UnreadableText{"WrongShape", R"({"configs": {"userLabel": "A"}})"},
                    UnreadableText{"WrongType", R"({"configs": [{"labelRatio": "high"}]})"},
                    UnreadableText{"NotAnObject", "[1, 2, 3]"},
                    UnreadableText{"NoVariant", R"({"configs": []})"},
                    UnreadableText{"Huge", std::string(3u * 1024u * 1024u, ' ') + "{}"}),
    [](const auto& info) { return std::string(info.param.name); });

// No built-in text is set and the port refuses, so each attempt ends in a failure. The pause is
// five seconds here, against one second once a built-in record is in use.
TEST_F(ConfigLoading, NoTextAtAllFailsOnEveryAttemptFiveSecondsApart) {
  net_test::RefusingPort refusing;
  init(pattern(refusing.port()));

  ASSERT_TRUE(runUntil([&] { return failures >= 3; }));
  EXPECT_TRUE(delivered.empty());
  // The times come from the log lines, so the spacing is measured between the failures themselves;
  // three failures give two gaps.
  std::vector<double> failedAt;
  for (const auto& line : lines)
    if (line.type == engine::LogType::Error && line.text.starts_with("load config fail!")) failedAt.push_back(line.time);
  ASSERT_GE(failedAt.size(), 3u);
  for (std::size_t i = 1; i < failedAt.size(); ++i) EXPECT_GE(failedAt[i] - failedAt[i - 1], 5.0);
  EXPECT_FALSE(manager().IsConfigLoaded());
}

TEST_F(ConfigLoading, StoredLabelKeepsThePlayersVariantWhateverTheWeights) {
  ConfigHost host;
  host.answer({200, configText({{"A", 100}, {"B", 0}})});
  net_test::LoopbackServer serving(host.server(), "http");
  // Stored before init, because the label is looked up when a variant is chosen. "B" has weight 0
  // against 100 for "A", so only the stored label can explain its choice.
  prefs.set_string("userLabel", "B");
  init(pattern(serving.port()));

  ASSERT_TRUE(runUntil([&] { return delivered.size() == 2; }));
  EXPECT_EQ(delivered[0].label, "B");
  EXPECT_TRUE(logged("UserLabel:B"));
  EXPECT_EQ(prefs.get_string("userLabel"), "B");
}

TEST_F(ConfigLoading, ThrowingSubscriberIsLoggedAndTheRemoteEventStillFires) {
  ConfigHost host;
  host.answer({200, configText({{"A", 100}})});
  net_test::LoopbackServer serving(host.server(), "http");
  // Added before init so that it runs ahead of the fixture's own subscriber. Its exception ends
  // the loaded event there, which leaves the remote event as the single delivery.
  manager().OnConfigLoadedEvent.add([](const LoaderConfig&) { throw std::runtime_error("handler broke"); });
  init(pattern(serving.port()));

  ASSERT_TRUE(runUntil([&] { return delivered.size() == 1; }));
  EXPECT_EQ(delivered[0].event, "remote") << "the throwing subscriber came first and stopped the loaded event";
  bool logged = false;
  for (const auto& line : lines) logged |= line.text.find("handler broke") != std::string::npos;
  EXPECT_TRUE(logged);
}

// The false passed to init leaves the remote handler out. The remote phase then finishes with the
// built-in record, so IsRemoteConfigLoaded turns true without a successful fetch.
TEST_F(ConfigLoading, WithoutARemoteHandlerTheBuiltInRecordStandsAsTheRemoteOne) {
  net_test::RefusingPort refusing;
  localText = configText({{"Local", 100}});
  init(pattern(refusing.port()), false);

  ASSERT_TRUE(runUntil([] { return GameConfigHelper::IsRemoteConfigLoaded(); }));
  EXPECT_TRUE(logged("Start Load Remote Config!"));
  EXPECT_TRUE(logged("Remote Config Loaded!"));
  EXPECT_EQ(GameConfigHelper::GetRemoteConfig<LoaderConfig>()->userLabel, "Local");
  // Three seconds would fit several one-second retries; only the very first fetch is found.
  runFor(3.0);
  EXPECT_EQ(linesStartingWith("config url:").size(), 1u) << "no retry loop without a remote handler";
}

/// A host that hands over its replacement text half a second after it is asked.
class SlowHostLoader : public KavoGames::Config::ThirdPartyConfigLoader {
 public:
  explicit SlowHostLoader(std::string replacement) : replacement_(std::move(replacement)) {}
  // Gives an empty text until the wait in loadConfig is over, so reading too early would lose the
  // replacement.
  std::string getConfig() override { return ready_ ? replacement_ : std::string(); }
  // The text is taken by value because a coroutine outlives the call that starts it. The arguments
  // are noted before the first suspension, so they are on record even if the wait does not finish.
  engine::Sequence loadConfig(std::string defaultConfig, float timeout) override {
    asked.push_back({std::move(defaultConfig), timeout});
    co_await engine::wait(0.5f);
    ready_ = true;
  }
  std::vector<std::pair<std::string, float>> asked;

 private:
  std::string replacement_;
  bool ready_ = false;
};

TEST_F(ConfigLoading, HostLoaderReplacesTheTextOnlyWhenItHasVariants) {
  struct Case {
    const char* name;
    bool enabled;
    std::string replacement;
    const char* label;
  };
  // ENABLED is a marker and not JSON; each case swaps in true or false before the text is served.
  // The timeout of 2.5 leaves ample room for the host's half second.
  const std::string remote = R"({"configs": [{"userLabel": "Remote"}], "enableConfigLoader": ENABLED,
                                 "configLoaderTimeout": 2.5})";
  for (const Case& c : {Case{"replaced", true, configText({{"Host", 100}}), "Host"},
                        Case{"unreadable", true, "not json", "Remote"},
                        Case{"no variants", true, R"({"configs": []})", "Remote"},
                        Case{"switched off", false, configText({{"Host", 100}}), "Remote"}}) {
    SCOPED_TRACE(c.name);
    // All cases share one test body, so the fixture is taken down and set up again by hand, and
    // the recorded events and log lines are cleared to keep one case from satisfying the next.
    TearDown();
    SetUp();
    delivered.clear();
    lines.clear();
    std::string text = remote;
    // 7 is the length of the marker ENABLED.
    text.replace(text.find("ENABLED"), 7, c.enabled ? "true" : "false");
    ConfigHost host;
    host.answer({200, text});
    net_test::LoopbackServer serving(host.server(), "http");
    auto hostLoader = std::make_shared<SlowHostLoader>(c.replacement);
    init(pattern(serving.port()), true, hostLoader);

    ASSERT_TRUE(runUntil([&] { return delivered.size() == 2; }));
    // An unreadable replacement or one without variants is dropped and the remote record stays in
    // force.
    EXPECT_EQ(delivered[0].label, c.label);
    EXPECT_EQ(failures, 0) << "a bad host text is no failure";
    if (c.enabled) {
      ASSERT_EQ(hostLoader->asked.size(), 1u);
      // The host is handed the remote text exactly as it was received, together with the timeout
      // that text itself sets.
      EXPECT_EQ(hostLoader->asked[0].first, text);
      EXPECT_FLOAT_EQ(hostLoader->asked[0].second, 2.5f);
      EXPECT_TRUE(logged("Start load config from thirdparty config loader!"));
      EXPECT_TRUE(logged("Config load from thirdparty config loader:" + c.replacement));
    } else {
      // When the remote text switches the host loader off, the loader is not asked at all, even
      // though its replacement would be usable.
      EXPECT_TRUE(hostLoader->asked.empty());
    }
  }
}

}  // namespace
