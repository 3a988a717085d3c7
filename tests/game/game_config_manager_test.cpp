/*
 * Checks what a delivered configuration sets off in the game: the registration milestone, the
 * red-packet corner and manager, the withdrawal marquee and the privacy prompt. A test sets the
 * built-in text, starts the wiring and ticks until the loader delivers or gives up; a remote
 * record is then imitated by storing it in the loader and raising its event. Loader, prefs,
 * analytics and log are shared by the whole process, so set-up installs or clears them and
 * tear-down releases them. Results are read from the calls UIManager records, the analytics
 * events, the prefs and the captured log lines.
 */
#include "game/game_config_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/log/log.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene.h"
#include "engine/time/frame_clock.h"
#include "engine/ui/text.h"
#include "framework/config/config_loader.h"
#include "framework/config/config_manager.h"
#include "framework/config/game_config_group.h"
#include "framework/config/record_json.h"
#include "framework/tracking/analytics_client.h"
#include "framework/tracking/desktop_analytics_client.h"
#include "game/play/global_setting.h"
#include "game/screens/pao_ma_deng_manager.h"
#include "game/screens/ui_manager.h"
#include "redpacket/red_envelope_manager.h"

namespace {

using Loader = KavoGames::Config::ConfigManager<GameConfig>;
namespace config_loader = KavoGames::Config::config_loader;

// Fields not set here keep the defaults of GameConfig, so a test that needs another value changes
// the returned record.
GameConfig record(const std::string& label, bool redPackets, bool showPrivacy = false) {
  GameConfig config;
  config.userLabel = label;
  config.redPacketConfig.isOpenRedEnvelope = redPackets;
  // Nothing listens there: the login fails at once and the game carries on.
  config.redPacketConfig.redPacketServerUrl = {"http://127.0.0.1:9/rp"};
  config.showPrivacy = showPrivacy;
  config.OpenMLP = true;
  return config;
}

// The loader reads a group of records, so the single one is wrapped in a group before it is turned
// into JSON.
std::string text(const GameConfig& config) {
  KavoGames::Config::GameConfigGroup<GameConfig> group;
  group.configs.push_back(config);
  return KavoGames::Config::ToJson(group);
}

// The wiring in a scene with the game panel and, when asked, a red-envelope manager. The remote
// address is empty, so every fetch fails at once and the built-in text (when set) is delivered.
class GameConfigManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::set_main_thread();
    engine::Prefs::install(&prefs);
    // The loader outlives each test. A record left over from the last one would make HasConfig()
    // true at once, and deliver() would stop before anything was delivered.
    Loader::Instance().Reset();
    analytics = std::make_shared<KavoGames::Tracking::DesktopAnalyticsClient>();
    KavoGames::Tracking::AnalyticsClient::install(analytics);
    prefs.delete_key("mlp_new_user_Reg");
    // Reads `localText` when the loader asks, not now, so a test may still set it after set-up.
    // While it is unset there is no built-in text.
    config_loader::SetTextLoader([this](std::string_view) { return localText; });
    subscription = engine::Log::subscribe([this](const engine::LogRecord& r) { lines.push_back(r.condition); });
  }
  void TearDown() override {
    // The subscription, the text loader and the prefs all point into this fixture, so they are
    // released here, before its members are destroyed.
    engine::Log::unsubscribe(subscription);
    KavoGames::Tracking::AnalyticsClient::install(nullptr);
    Loader::Instance().Reset();
    config_loader::SetTextLoader(nullptr);
    engine::Prefs::install(nullptr);
  }

  /// Starts the wiring as the play controller does.
  void start(bool withRedEnvelopeManager) {
    engine::GameObject& managers = scene.create("Managers");
    ui = &managers.add_component<UIManager>();
    if (withRedEnvelopeManager) managers.add_component<kavo::RedEnvelopeManager>();
    engine::GameObject& container = scene.create("PaoMaDeng");
    marquee = &scene.create("PaoMaDengManager").add_component<PaoMaDengManager>();
    marquee->tips = &scene.create("Tips", &container.transform()).add_component<engine::Text>();
    marquee->obj = &container;
    // Two names, each closed by a comma; the marquee test expects one notice for each.
    marquee->nameAsset = "A,B,";
    wiring = GameConfigManager::Instance();
    ASSERT_NE(wiring, nullptr);
    // Called last, so the managers that the handlers use are already in the scene when a
    // configuration comes in.
    wiring->Init();
  }
  void tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) scene.tick(0.05, 0.05);
  }
  /// Ticks, letting the failed fetch come back between frames, until the loader has delivered the
  /// built-in text or given up on this attempt.
  void deliver() {
    // The sleep gives the fetch real time to fail, which simulated ticks alone do not. The limit
    // of 2000 rounds turns a delivery that never comes into a failed expectation instead of an
    // endless wait.
    for (int i = 0; i < 2000 && !Loader::Instance().HasConfig() &&
                    logged("GameConfigManager: no configuration; the game runs on the defaults") == 0;
         ++i) {
      tick();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    tick();
  }
  /// What the loader does when the remote record arrives.
  static void remoteArrives(const GameConfig& config) {
    // Stored before the event is raised, so a handler that asks the loader sees the same record as
    // one that uses its argument.
    Loader::Instance().SetConfig(config);
    Loader::Instance().onRemoteConfigLoadedEvent(*Loader::Instance().GetConfig());
  }
  [[nodiscard]] int count(const std::string& call) const {
    return static_cast<int>(std::count(ui->calls.begin(), ui->calls.end(), call));
  }
  // Counts whole lines only; a line that merely contains the text does not match.
  [[nodiscard]] int logged(const std::string& line) const {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }

  engine::Prefs prefs;
  std::shared_ptr<KavoGames::Tracking::DesktopAnalyticsClient> analytics;
  engine::FrameClock clock;
  engine::Scene scene{clock};
  std::optional<std::string> localText;
  UIManager* ui = nullptr;
  PaoMaDengManager* marquee = nullptr;
  GameConfigManager* wiring = nullptr;
  std::vector<std::string> lines;
  engine::LogSubscriptionId subscription = 0;
};

TEST_F(GameConfigManagerTest, FirstConfigurationStartsTheMilestoneAndTheRedPacketWidgets) {
  struct Case {
    const char* name;
    bool redPackets;
    bool manager;
    const char* call;
  };
  // The corner is shown only when the switch is on and there is a manager to serve it, so just the
  // first row expects showRedOther.
  for (const Case c : {Case{"on with a manager", true, true, "showRedOther"},
                       Case{"off with a manager", false, true, "hideRedOther"},
                       Case{"on without a manager", true, false, "hideRedOther"},
                       Case{"off without a manager", false, false, "hideRedOther"}}) {
    SCOPED_TRACE(c.name);
    // The framework has already run SetUp once. Tearing down first avoids a second log
    // subscription, and setting up again gives the row an empty loader, a new analytics client and
    // no milestone mark.
    TearDown();
    SetUp();
    localText = text(record("Local", c.redPackets));
    start(c.manager);
    deliver();
    // Comparing the whole list also shows that nothing else was called on the panel.
    EXPECT_EQ(ui->calls, std::vector<std::string>{c.call});
    const auto registered = analytics->events("mlp_new_user_Reg");
    ASSERT_EQ(registered.size(), 1u);
    EXPECT_FALSE(registered[0].parameters.has_value());
    EXPECT_EQ(prefs.get_int("mlp_new_user_Reg"), 1) << "marked as sent for this installation";
    // The scene is not rebuilt between rows, so the managers and the wiring are removed, and a
    // frame is run, before the next row creates its own.
    scene.destroy(*scene.find("Managers"));
    scene.destroy(wiring->game_object());
    tick();
  }
}

TEST_F(GameConfigManagerTest, RedPacketsOnWithNoServerLeaveTheManagerUninitialisedAndTheCornerHidden) {
  GameConfig config = record("Local", true);
  config.redPacketConfig.redPacketServerUrl.clear();
  localText = text(config);
  start(true);
  deliver();
  EXPECT_EQ(ui->calls, std::vector<std::string>{"hideRedOther"});
  ASSERT_TRUE(kavo::RedEnvelopeManager::Instance);
  EXPECT_FALSE(kavo::RedEnvelopeManager::Instance->isInit);
  EXPECT_EQ(logged("GameConfigManager: red packets are on but redPacketServerUrl is empty"), 1);
}

TEST_F(GameConfigManagerTest, RedPacketsOnInitialiseAndShowTheManager) {
  localText = text(record("Local", true));
  start(true);
  deliver();
  ASSERT_TRUE(kavo::RedEnvelopeManager::Instance);
  EXPECT_TRUE(kavo::RedEnvelopeManager::Instance->isInit);
  // The configuration holds a list of addresses while the manager has one; with a single entry it
  // must be that entry.
  EXPECT_EQ(kavo::RedEnvelopeManager::Instance->url, "http://127.0.0.1:9/rp");
  EXPECT_TRUE(kavo::RedEnvelopeManager::Instance->redPacketListener) << "the game's listener";
}

TEST_F(GameConfigManagerTest, RemoteRecordReinitialisesTheRedPacketsEitherWay) {
  localText = text(record("Local", false));
  start(true);
  deliver();
  EXPECT_EQ(ui->calls, std::vector<std::string>{"hideRedOther"});
  remoteArrives(record("Remote", true));
  EXPECT_EQ(ui->calls, (std::vector<std::string>{"hideRedOther", "showRedOther"}));
  remoteArrives(record("Remote", false));
  // Each remote record adds exactly one call, so the list shows the order of the switches as well
  // as the last state.
  EXPECT_EQ(ui->calls, (std::vector<std::string>{"hideRedOther", "showRedOther", "hideRedOther"}));
  EXPECT_EQ(analytics->events("mlp_new_user_Reg").size(), 1u)
      << "the milestone belongs to the first delivery only";
}

TEST_F(GameConfigManagerTest, RedPacketsStartTheWithdrawalMarqueeWithTheConfiguredAmount) {
  GameConfig off = record("Local", false);
  off.cashLimit = 30;
  localText = text(off);
  start(true);
  deliver();
  EXPECT_FALSE(marquee->isShowPaMaDeng) << "red packets are off";
  // The 30 of the delivered record was not passed on, since red packets are off; the marquee still
  // has its 100.
  EXPECT_EQ(marquee->cashLimit, 100);

  GameConfig on = record("Remote", true);
  on.cashLimit = 50;
  remoteArrives(on);
  EXPECT_EQ(marquee->cashLimit, 50);
  EXPECT_TRUE(marquee->isShowPaMaDeng);
  EXPECT_TRUE(marquee->obj->active_self());
  // A notice may already have moved from the stack to the label, so the label's text is added
  // before counting.
  std::vector<std::string> notices = marquee->tipsStack;
  notices.push_back(marquee->tips->text());
  EXPECT_EQ(std::count_if(notices.begin(), notices.end(),
                          [](const std::string& n) { return n.find("50") != std::string::npos; }),
            2)
      << "both names with the configured amount";
}

TEST_F(GameConfigManagerTest, NoConfigurationStartsNothing) {
  start(true);
  // No built-in text is set and the fetch fails, so the wait ends through the log line and not
  // through a delivery.
  deliver();
  EXPECT_EQ(logged("GameConfigManager: no configuration; the game runs on the defaults"), 1);
  EXPECT_TRUE(ui->calls.empty());
  EXPECT_TRUE(analytics->events("mlp_new_user_Reg").empty());
  // Without this mark, a later launch that does get a configuration can still offer the privacy
  // prompt.
  EXPECT_FALSE(prefs.has_key("first_reg"));
}

TEST_F(GameConfigManagerTest, InitStartsTheLoaderOnlyOnce) {
  localText = text(record("Local", true));
  start(true);
  // start() has already called Init. A second start of the loader would double the log line, the
  // corner call and the tracking event counted below.
  wiring->Init();
  deliver();
  EXPECT_EQ(logged("Start Load Config!"), 1);
  EXPECT_EQ(count("showRedOther"), 1);
  EXPECT_EQ(analytics->events("EnterGame").size(), 1u)
      << "the tracking manager is started once, with the loader";
}

TEST_F(GameConfigManagerTest, HandlersOfAWiringThatIsGoneDoNothing) {
  localText = text(record("Local", true));
  start(true);
  scene.destroy(wiring->game_object());
  tick();
  // The failed fetch may have come back within that frame, while the wiring still lived.
  ui->calls.clear();
  // Both ways in are tried on the destroyed wiring: the loader's own delivery and the remote
  // event.
  deliver();
  remoteArrives(record("Remote", true));
  EXPECT_TRUE(ui->calls.empty());
}

TEST_F(GameConfigManagerTest, PrivacyPromptIsOfferedOnTheFirstDeliveredConfigurationOnly) {
  localText = text(record("Local", false, true));
  start(false);
  EXPECT_EQ(count("handlePrivacy"), 0) << "nothing delivered yet";
  deliver();
  EXPECT_EQ(count("handlePrivacy"), 1);
  EXPECT_EQ(prefs.get_int("first_reg"), 1);
  // This record asks for the prompt as well, so what holds it back is the first-delivery rule and
  // not its flag.
  remoteArrives(record("Remote", false, true));
  EXPECT_EQ(count("handlePrivacy"), 1) << "not again for the remote record";
}

TEST_F(GameConfigManagerTest, PrivacyPromptIsNotOfferedWhenNotAskedForOrOnASecondLaunch) {
  struct Case {
    const char* name;
    bool showPrivacy;
    int firstReg;
  };
  for (const Case c : {Case{"not asked for", false, 0}, Case{"second launch", true, 1}}) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    // SetUp clears only the milestone key and the prefs live on between rows, so other stored
    // marks are removed here.
    prefs.delete_all();
    if (c.firstReg) prefs.set_int("first_reg", c.firstReg);
    localText = text(record("Local", false, c.showPrivacy));
    start(false);
    deliver();
    EXPECT_EQ(count("handlePrivacy"), 0);
    EXPECT_EQ(count("hideRedOther"), 1) << "the configuration was delivered";
    // In the first row the key was not set and must still read 0: a prompt that was not asked for
    // does not use up the first launch.
    EXPECT_EQ(prefs.get_int("first_reg"), c.firstReg);
    scene.destroy(*scene.find("Managers"));
    scene.destroy(wiring->game_object());
    tick();
  }
}

}  // namespace
