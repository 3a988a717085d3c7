/*
 * Checks the panels, buttons and hints that UIManager shows and hides, on objects made by hand and
 * assigned to its public fields. Each test calls a show or hide method, runs frames, then reads
 * active flags, scales and positions. Game time can be stopped through the clock's time scale
 * while real time runs on, which separates the animations that must go on under a pause. The
 * configuration and settings are shared by the whole process, so they are reset around the tests.
 */
#include "game/screens/ui_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/rect_layout.h"
#include "framework/config/config_manager.h"
#include "framework/config/game_config.h"
#include "framework/config/settings.h"
#include "game/ui_test_support.h"
#include "support/log_capture.h"

namespace {

using KavoGames::Config::ConfigManager;
using KavoGames::Config::Settings;

class UIManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ConfigManager<GameConfig>::Instance().SetConfig(GameConfig{});
    ui = &bare.scene.create("Managers").add_component<UIManager>();
    ui->losePanel = &bare.scene.create("LosePanel");
    ui->losePanelAnimObj = &bare.scene.create("LoseAnim", &ui->losePanel->transform());
    ui->losePanel->set_active(false);
    ui->stopPanel = &bare.scene.create("StopPanel");
    ui->stopPanelAnimObj = &bare.scene.create("StopAnim", &ui->stopPanel->transform());
    ui->stopVersionInfo = &bare.scene.create("Version", &ui->stopPanelAnimObj->transform())
                               .add_component<engine::Text>();
    ui->stopPanel->set_active(false);
  }
  // A test may have installed its own configuration or settings; both outlive the fixture, so the
  // defaults go back for the tests that follow.
  void TearDown() override {
    ConfigManager<GameConfig>::Instance().SetConfig(GameConfig{});
    Settings::Install(Settings{});
  }

  // Both anchors are one point, so `size` is the box's own size and `position` its offset from
  // that point.
  engine::RectLayout& layoutAt(const char* name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    auto& layout = bare.scene.create(name).add_component<engine::RectLayout>();
    layout.set_anchors(anchor, anchor);
    layout.set_size_delta(size);
    layout.set_anchored_position(position);
    return layout;
  }

  // Declared before the scene: members are built in order and destroyed in reverse, so the
  // language is set before anything in the scene exists and put back after the scene is gone.
  ui_test::LanguageScope chinese{"zh-Hans"};
  ui_test::BareScene bare;
  UIManager* ui = nullptr;
};

TEST_F(UIManagerTest, TheLosePanelPopsInAndOutInNormalDelay) {
  ui->playLoseNormalPanelShow();
  engine::Transform& content = ui->losePanelAnimObj->transform();
  EXPECT_TRUE(ui->losePanel->active_self());
  EXPECT_EQ(content.local_scale(), glm::vec3(0.0f));
  // The extra 0.02 s is a little over one frame (1/60 s), so rounding to whole frames cannot stop
  // the run just short of the end.
  bare.run(ui->normalDelay + 0.02);
  EXPECT_NEAR(content.local_scale().x, 1.0f, 1e-4f);

  ui->playLoseNormalPanelHide();
  // The hide is sampled on both sides of its end: 0.1 s before it the panel must still be active,
  // and 0.12 s later, 0.02 s past the end, it must be off.
  bare.run(ui->normalDelay - 0.1);
  EXPECT_TRUE(ui->losePanel->active_self()) << "still popping out";
  bare.run(0.12);
  EXPECT_FALSE(ui->losePanel->active_self());
  EXPECT_NEAR(content.local_scale().x, 0.0f, 1e-4f);
}

TEST_F(UIManagerTest, TheStopPanelShowsChannelAndVersionAndHidesAtTheEndOfItsPop) {
  ui->stopPanel->set_active(true);
  ui->playStopNormalPanelShow();
  // rfind with position 0 can match only at the start, so this tests for a prefix; the text itself
  // is printed on failure.
  EXPECT_EQ(ui->stopVersionInfo->text().rfind("渠道:", 0), 0u) << ui->stopVersionInfo->text();
  EXPECT_NE(ui->stopVersionInfo->text().find(" 版本:"), std::string::npos);
  bare.run(ui->normalDelay + 0.02);
  ui->playStopNormalPanelHide();
  bare.run(ui->normalDelay + 0.02);
  EXPECT_FALSE(ui->stopPanel->active_self());
}

TEST_F(UIManagerTest, TheStopPanelHoldsGameTimeAndPopsOnRealTime) {
  ui->stopPanel->set_active(true);
  ui->playStopNormalPanelShow();
  EXPECT_EQ(bare.clock.time_scale(), 0.0) << "game time stands while the panel shows";
  bare.run(ui->normalDelay + 0.02);
  EXPECT_NEAR(ui->stopPanelAnimObj->transform().local_scale().x, 1.0f, 1e-4f);
  ui->playStopNormalPanelHide();
  EXPECT_EQ(bare.clock.time_scale(), 1.0);
  // Hiding has just put the scale back to 1, so game time is stopped again by hand; a pop-out
  // counted in game time would now never end and the panel would stay active.
  bare.clock.set_time_scale(0.0);  // a pop-out runs on real time too
  bare.run(ui->normalDelay + 0.02);
  EXPECT_FALSE(ui->stopPanel->active_self());
  EXPECT_NEAR(ui->stopPanelAnimObj->transform().local_scale().x, 0.0f, 1e-4f);
}

TEST_F(UIManagerTest, TheContinueButtonComesBackAfterTheConfiguredDelayInRealTime) {
  GameConfig config;
  config.continueButtonDelayTime = 2;
  ConfigManager<GameConfig>::Instance().SetConfig(config);
  engine::GameObject& button = bare.scene.create("ContinueBtn");
  ui->levelContinueBtn = &button.add_component<engine::Button>();
  ui->hideContinueBtn();
  EXPECT_FALSE(button.active_self());
  // With game time stopped only real seconds can bring the button back: 1.9 s is short of the
  // configured 2, and another 0.15 s makes 2.05.
  bare.clock.set_time_scale(0.0);
  bare.run(1.9);
  EXPECT_FALSE(button.active_self());
  bare.run(0.15);
  EXPECT_TRUE(button.active_self()) << "real seconds count even while game time stands";
}

TEST_F(UIManagerTest, TheRedPacketCornerIsOffsetAndTheStopButtonMirrorsIt) {
  engine::RectLayout& corner = layoutAt("RedOther", {1.0f, 1.0f}, {-105.0f, -290.0f}, {150.0f, 150.0f});
  // A box of 40 by 20 centred on (-100, -100) has its lower-left corner at (-120, -110). With the
  // placement (-137, 8) used below, that gives x = -137 - 120 = -257 and y = 8 + 110 = 118.
  engine::RectLayout& packet = layoutAt("RedPacket", {1.0f, 1.0f}, {-100.0f, -100.0f}, {40.0f, 20.0f});
  engine::RectLayout& stop = layoutAt("StopBtn", {0.0f, 1.0f}, {95.0f, -300.0f}, {130.0f, 130.0f});
  corner.game_object().set_active(false);
  ui->redOther = &corner;
  ui->redpacket = &packet;
  ui->stopBtn = &stop;
  ui->calcRedPacketFix = [] { return glm::vec2(-137.0f, 8.0f); };
  ui->showRedOther();
  // The red packet's lower-left offset is (-120, -110): x added, y subtracted.
  EXPECT_EQ(corner.anchored_position(), glm::vec2(-257.0f, 118.0f));
  // The stop button hangs from the left edge and the corner from the right, so the same distance
  // from the edge takes the opposite sign: 257 for -257. Its own start at (95, -300) plays no
  // part.
  EXPECT_EQ(stop.anchored_position(), glm::vec2(257.0f, 118.0f));
  EXPECT_TRUE(corner.game_object().active_self());
  ui->hideRedOther();
  EXPECT_FALSE(corner.game_object().active_self());

  ui->calcRedPacketFix = nullptr;
  // Shown twice on purpose: each call must start from the scene's (-105, -290), giving -105 - 120
  // = -225 and -290 + 110 = -180. Starting from the last result would move the corner further with
  // every call.
  ui->showRedOther();
  ui->showRedOther();
  EXPECT_EQ(corner.anchored_position(), glm::vec2(-225.0f, -180.0f))
      << "without a placement the scene's position is the base, every time";
}

TEST_F(UIManagerTest, TheGuideSwingsToTheOtherSideAndBack) {
  engine::RectLayout& hand = layoutAt("Guide", {0.5f, 0.0f}, {220.0f, 330.0f}, {140.0f, 190.0f});
  hand.game_object().set_active(false);
  ui->guide = &hand.game_object();
  ui->playGuideAnim();
  EXPECT_TRUE(hand.game_object().active_self());
  // One swing takes 2 s, so samples at 2, 4 and 6 s catch the hand at its turning points; the
  // third shows that the motion repeats after a full round trip.
  bare.run(2.0);
  EXPECT_NEAR(hand.transform().local_position().x, -220.0f, 0.5f);
  bare.run(2.0);
  EXPECT_NEAR(hand.transform().local_position().x, 220.0f, 0.5f);
  bare.run(2.0);
  EXPECT_NEAR(hand.transform().local_position().x, -220.0f, 0.5f) << "it swings for as long as it lives";
  ui->stopGuideAnim();
  EXPECT_FALSE(hand.game_object().active_self());
}

TEST_F(UIManagerTest, AHeldAimLogsTheGuidesStopOnlyWhenItHides) {
  test_support::LogCapture log;
  engine::GameObject& hand = bare.scene.create("Guide");
  ui->guide = &hand;
  // Counts afresh from the captured log at each call, so it can be asked again as the test goes
  // on.
  const auto stops = [&] {
    const auto lines = log.lines(engine::LogType::Message);
    return std::count(lines.begin(), lines.end(), "UIManager.stopGuideAnim");
  };
  ui->stopGuideAnim();
  EXPECT_EQ(stops(), 1) << "the guide showed";
  for (int frame = 0; frame < 1000; ++frame) ui->stopGuideAnim();
  EXPECT_EQ(stops(), 1) << "every held frame calls it; only the change is logged";
  ui->playGuideAnim();
  ui->stopGuideAnim();
  ui->stopGuideAnim();
  EXPECT_EQ(stops(), 2);
  // The call record follows the same rule as the log: over a thousand calls leave two entries, one
  // for each time the guide really went from shown to hidden.
  EXPECT_EQ(std::count(ui->calls.begin(), ui->calls.end(), "stopGuideAnim"), 2);
}

TEST_F(UIManagerTest, TheCallRecordKeepsTheNewestCalls) {
  const std::size_t kept = ui->calls.capacity();
  // Fills the record to its capacity, so the one call after the loop must push out the oldest
  // entry rather than make the record grow.
  for (std::size_t i = 0; i < kept; ++i) ui->hideRedOther();
  ui->showRedOther();
  ASSERT_EQ(ui->calls.size(), kept) << "a long run keeps a bounded record";
  EXPECT_EQ(ui->calls.back(), "showRedOther");
  EXPECT_EQ(ui->calls.front(), "hideRedOther");
}

TEST_F(UIManagerTest, ThePrivacyPromptShowsItsTextHidesNextFrameAndLinksToTheSetPage) {
  engine::GameObject& prompt = bare.scene.create("PrivacyCanvas");
  prompt.set_active(false);
  ui->privacyCanvas = &prompt;
  ui->privacyText = &bare.scene.create("PrivacyText", &prompt.transform()).add_component<engine::Text>();
  ui->handlePrivacy();
  EXPECT_TRUE(prompt.active_self());
  EXPECT_NE(ui->privacyText->text().find("<color=#297C98>《用户协议》及《隐私政策》</color>"), std::string::npos);

  std::vector<std::vector<std::string>> launched;
  // Stands in for the real launcher, so no browser starts; returning true reports a successful
  // start.
  ui->urlLauncher = [&](const std::vector<std::string>& argv) {
    launched.push_back(argv);
    return true;
  };
  Settings settings;
  settings.privacyPolicyUrl = "https://example.org/privacy";
  Settings::Install(settings);
  ui->linkUser();
  ASSERT_EQ(launched.size(), 1u);
  EXPECT_EQ(launched[0].back(), "https://example.org/privacy");

  // The launcher from above is still in place, so a launch of this address would raise the count
  // to 2.
  settings.privacyPolicyUrl = "file:///etc/passwd";
  Settings::Install(settings);
  const test_support::LogCapture log;
  ui->linkUser();
  EXPECT_EQ(launched.size(), 1u) << "a page that is not a web address is never opened";
  EXPECT_TRUE(log.has(engine::LogType::Warning, "not an http(s) address"));

  ui->hidePrivacy();
  EXPECT_TRUE(prompt.active_self());
  // The prompt is still active right after hidePrivacy(); it takes one frame to go.
  bare.tick();
  EXPECT_FALSE(prompt.active_self());
}

}  // namespace
