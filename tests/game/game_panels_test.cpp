/*
 * Assembles the whole game and checks its interface from the outside. One group shows the panels
 * together and requires every drawn widget to lie within the screen at several sizes. The other
 * taps controls through the pointer input, so a touch travels the same way as in play until it
 * reaches UIManager. The outcome is read from active flags, texts, recorded calls and the captured
 * launch command.
 */
#include "game/game_panels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_layout.h"
#include "framework/config/settings.h"
#include "game/tips_manager.h"
#include "game/ui_manager.h"
#include "game_scene_fixture.h"
#include "support/log_capture.h"
#include "ui_test_support.h"

namespace {

using game_test::GameSceneFixture;

// Every widget that draws or takes the pointer, under every canvas, panels included.
std::vector<engine::GameObject*> widgets(engine::Scene& scene) {
  // An object under nested canvases or with several graphics can be listed more than once, which
  // only repeats its check.
  std::vector<engine::GameObject*> found;
  for (engine::Canvas* canvas : scene.find_objects_of_type<engine::Canvas>()) {
    engine::GameObject& root = canvas->game_object();
    for (engine::Graphic* graphic : root.get_components_in_children<engine::Graphic>(true))
      found.push_back(&graphic->game_object());
  }
  return found;
}

class PanelsOnScreenTest : public GameSceneFixture, public ::testing::WithParamInterface<glm::ivec2> {};

TEST_P(PanelsOnScreenTest, EveryControlAndPanelIsInsideTheScreen) {
  const glm::ivec2 screen = GetParam();
  // Set-up leaves the screen at 1080x1920; the size under test has to replace it before the scene
  // is assembled.
  engine::Screen::set_size(screen);
  GameScene& built = build();
  UIManager& ui = built.uiManager;
  ui.showRedOther();
  // These are shown together so that a single pass over the widgets covers them all.
  for (engine::GameObject* panel : {ui.losePanel.get(), ui.stopPanel.get(), &built.levelPanel,
                                    ui.privacyCanvas.get(), ui.guide.get()})
    panel->set_active(true);
  const std::vector<engine::GameObject*> all = widgets(scene);
  // Keeps the loop below from passing merely because the search found next to nothing.
  ASSERT_GT(all.size(), 40u);
  for (engine::GameObject* object : all) {
    const std::optional<engine::Rect2D> rect = engine::layout_screen_rect(*object);
    ASSERT_TRUE(rect) << object->name();
    // Half a pixel of slack on each side absorbs rounding in the layout.
    EXPECT_TRUE(rect->min.x >= -0.5f && rect->min.y >= -0.5f && rect->max.x <= screen.x + 0.5f &&
                rect->max.y <= screen.y + 0.5f)
        << object->name() << " at " << rect->min.x << "," << rect->min.y << " .. " << rect->max.x << ","
        << rect->max.y << " on " << screen.x << "x" << screen.y;
  }
  const engine::Rect2D stop = *engine::layout_screen_rect(ui.stopBtn->game_object());
  const engine::Rect2D corner = *engine::layout_screen_rect(ui.redOther->game_object());
  // Min plus max is twice a centre, so the doubled width stands for the mirror axis. On a width of
  // 1080 a corner centred at 980 wants the button at 100: 200 = 2160 - 1960.
  EXPECT_NEAR(stop.min.x + stop.max.x, 2.0f * screen.x - corner.min.x - corner.max.x, 1.0f)
      << "the stop button mirrors the red-packet corner";
  EXPECT_LE(stop.max.y, static_cast<float>(screen.y));
}

INSTANTIATE_TEST_SUITE_P(ScreenSizes, PanelsOnScreenTest,
                         ::testing::Values(glm::ivec2(1080, 1920), glm::ivec2(1536, 2048), glm::ivec2(1080, 2400)));

class GamePanelsTest : public GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    scene.create("EventSystem").add_component<engine::EventSystem>();
  }

  // The tests look for Chinese words in the labels, so the language is held for as long as the
  // fixture lives.
  ui_test::LanguageScope chinese{"zh-Hans"};
};

TEST_F(GamePanelsTest, ThePrivacyPromptLinksToThePrivacyPageAndClosesOnAgreeing) {
  GameScene& built = build();
  tick();
  UIManager& ui = built.uiManager;
  std::vector<std::vector<std::string>> launched;
  // Records the command instead of opening a page and reports success to the caller.
  ui.urlLauncher = [&](const std::vector<std::string>& argv) {
    launched.push_back(argv);
    return true;
  };
  KavoGames::Config::Settings settings;
  settings.privacyPolicyUrl = "https://example.org/privacy";
  KavoGames::Config::Settings::Install(settings);
  ui.handlePrivacy();
  ASSERT_TRUE(ui.privacyCanvas->active_self());
  EXPECT_NE(ui.privacyText->text().find("隐私政策"), std::string::npos);
  tap(named("Canvas/PrivacyCanvas/PrivacyCanvasAnim/Link"));
  ASSERT_EQ(launched.size(), 1u);
  // Only the last argument is compared, because the command before it may differ between
  // platforms.
  EXPECT_EQ(launched[0].back(), "https://example.org/privacy");
  // The settings are shared by the whole process, so the example address is taken out again for
  // later tests.
  KavoGames::Config::Settings::Install({});
  tap(named("Canvas/PrivacyCanvas/PrivacyCanvasAnim/AgreeBtn"));
  tick();
  EXPECT_FALSE(ui.privacyCanvas->active_self()) << "agreeing closes the prompt";
}

TEST_F(GamePanelsTest, TheStopButtonOpensTheStopPanelAndContinueClosesIt) {
  startGame();
  UIManager& ui = game->uiManager;
  tap(ui.stopBtn->game_object());
  ASSERT_TRUE(ui.stopPanel->active_self());
  // A result of 0 from rfind with start 0 means that the text begins with the prefix.
  EXPECT_EQ(ui.stopVersionInfo->text().rfind("渠道:", 0), 0u);
  // The panel grows in over several frames. The tap waits until it is practically full size, as a
  // button that is still scaling is not yet at its final place.
  tickUntil([&] { return ui.stopPanelAnimObj->transform().local_scale().x > 0.999f; }, 60);
  tap(named("Canvas/StopPanel/StopPanelAnim/ContinueBtn"));
  // The panel stays active while it closes, so its flag is awaited for up to 60 frames instead of
  // being read right after the tap.
  tickUntil([&] { return !ui.stopPanel->active_self(); }, 60);
  EXPECT_FALSE(ui.stopPanel->active_self());
  EXPECT_EQ(std::count(ui.calls.begin(), ui.calls.end(), "playStopNormalPanelHide"), 1);
}

TEST_F(GamePanelsTest, TheSpecialBallButtonsAskForAVideoAndSayWhenNoneIsReady) {
  startGame();
  tap(named("Canvas/UniversalBallBtn"));
  EXPECT_TRUE(named("TipsCanvas/TipsFather").active_self()) << "the ad manager has no video yet";
  tap(named("Canvas/BoomBallBtn"));
  // Both taps are over by now, so a single ball in the list means that neither was taken as a
  // shot.
  EXPECT_TRUE(controller().allBalls.size() == 1u) << "a tap on a button does not shoot";
}

TEST_F(GamePanelsTest, TheToastIsReachedThroughItsInstance) {
  build();
  tick();
  ASSERT_TRUE(TipsManager::Instance);
  TipsManager::Instance->ShowTips("视频还没准备好");
  EXPECT_TRUE(named("TipsCanvas/TipsFather").active_self());
}

}  // namespace
