/*
 * Checks when GlobalSetting::trackMLP sends a milestone event. Three things decide it: the OpenMLP
 * switch in the config, the once-only flag of the call, and a marker in the prefs under the
 * event's name. The fixture installs its own prefs and analytics client, so each test can set a
 * marker beforehand and count what was sent.
 */
#include "game/play/global_setting.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/prefs/prefs.h"
#include "engine/scene/scene.h"
#include "engine/time/frame_clock.h"
#include "framework/config/config_manager.h"
#include "framework/config/game_config.h"
#include "framework/tracking/analytics_client.h"
#include "framework/tracking/desktop_analytics_client.h"

namespace {

class GlobalSettingMilestoneTest : public ::testing::Test {
 protected:
  // The config manager is shared by the whole process, so the switch is set here rather than
  // trusted to be off after other tests.
  void SetUp() override {
    engine::Prefs::install(&prefs);
    KavoGames::Tracking::AnalyticsClient::install(analytics);
    milestones(false);
  }
  // The installed prefs pointer refers to a member of this fixture, so it must be cleared before
  // the fixture is destroyed.
  void TearDown() override {
    milestones(false);
    KavoGames::Tracking::AnalyticsClient::install(nullptr);
    engine::Prefs::install(nullptr);
  }
  static void milestones(bool open) {
    // Replaces the whole config with a default one in which just the switch is set.
    GameConfig config;
    config.OpenMLP = open;
    KavoGames::Config::ConfigManager<GameConfig>::Instance().SetConfig(config);
  }

  engine::Prefs prefs;
  std::shared_ptr<KavoGames::Tracking::DesktopAnalyticsClient> analytics =
      std::make_shared<KavoGames::Tracking::DesktopAnalyticsClient>();
  engine::FrameClock clock;
  // Must stay below clock, which it is built with: members are constructed in the order they are
  // declared.
  engine::Scene scene{clock};
};

TEST_F(GlobalSettingMilestoneTest, AOnceOnlyMilestoneWaitsForTheSwitchAndThenGoesOutOnce) {
  GlobalSetting::trackMLP(MLPKEY::mlp_new_user_Reg, true, std::nullopt);
  EXPECT_TRUE(analytics->events("mlp_new_user_Reg").empty());
  // A marker written while the switch is off would hold the milestone back for good once it is
  // turned on.
  EXPECT_FALSE(prefs.has_key("mlp_new_user_Reg")) << "nothing marked while milestones are off";
  milestones(true);
  GlobalSetting::trackMLP(MLPKEY::mlp_new_user_Reg, true, std::nullopt);
  // The second call finds the marker left by the first, so one event is sent in total.
  GlobalSetting::trackMLP(MLPKEY::mlp_new_user_Reg, true, std::nullopt);
  const auto sent = analytics->events("mlp_new_user_Reg");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_FALSE(sent[0].parameters.has_value());
  EXPECT_EQ(prefs.get_int("mlp_new_user_Reg"), 1);
}

TEST_F(GlobalSettingMilestoneTest, ARepeatedMilestoneGoesOutEveryTimeWithItsParameters) {
  milestones(true);
  prefs.set_int("mlp_game_over", 1);  // a marker never stops a repeated milestone
  GlobalSetting::trackMLP(MLPKEY::mlp_game_over, false, EventParameters{{"level", "3"}});
  GlobalSetting::trackMLP(MLPKEY::mlp_game_over, false, EventParameters{{"level", "4"}});
  const auto sent = analytics->events("mlp_game_over");
  ASSERT_EQ(sent.size(), 2u);
  // Looks at the second event to see that it carries its own parameters and not those of the
  // first.
  EXPECT_EQ(sent[1].parameters, (EventParameters{{"level", "4"}}));
}

TEST_F(GlobalSettingMilestoneTest, AStoredMarkerFromAnEarlierRunKeepsAOnceOnlyMilestoneBack) {
  milestones(true);
  prefs.set_int("mlp_new_user_red_cash_dialog_first_show", 1);
  GlobalSetting::trackMLP(MLPKEY::mlp_new_user_red_cash_dialog_first_show, true, std::nullopt);
  GlobalSetting::trackMLP(MLPKEY::mlp_red_cash_dialog_show, false, std::nullopt);
  // The repeated milestone is sent as a control: it shows that events do get through, so the
  // missing one was held back by its marker.
  EXPECT_EQ(analytics->event_names(), std::vector<std::string>{"mlp_red_cash_dialog_show"});
}

}  // namespace
