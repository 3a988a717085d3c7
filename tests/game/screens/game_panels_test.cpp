/*
 * Checks the panels inside the whole game scene: that widgets stay on the screen and texts in
 * their boxes at several sizes and in two languages, that buttons open and close what they should,
 * and that a native ad is asked for at the right place. The tests build the scene through the
 * fixture, open panels by calls or taps, and read the result from layout rectangles and active
 * flags. Screen size and language are global, so they are set before the scene is built.
 */
#include "game/screens/game_panels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/text_layout.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_layout.h"
#include "framework/ad/ad_adapter_registry.h"
#include "framework/ad/ad_manager.h"
#include "framework/config/settings.h"
#include "game/game_scene_fixture.h"
#include "game/play/play_controller.h"
#include "game/screens/panel_animation.h"
#include "game/screens/pao_ma_deng_manager.h"
#include "game/screens/tips_manager.h"
#include "game/screens/ui_manager.h"
#include "game/ui_test_support.h"
#include "support/log_capture.h"
#include "support/quiet_ad_adapter.h"

namespace {

using game_test::GameSceneFixture;

// Every widget that draws or takes the pointer, under every canvas, panels included.
std::vector<engine::GameObject*> widgets(engine::Scene& scene) {
  // Passing true includes inactive children, so closed panels are listed too. An object comes up
  // once for each graphic found on it.
  std::vector<engine::GameObject*> found;
  for (engine::Canvas* canvas : scene.find_objects_of_type<engine::Canvas>()) {
    engine::GameObject& root = canvas->game_object();
    for (engine::Graphic* graphic : root.get_components_in_children<engine::Graphic>(true))
      found.push_back(&graphic->game_object());
  }
  return found;
}

/// A native-ad network that keeps the screen rectangle (left, top, width, height) it was asked to fill.
class NativeRectAdapter final : public test_support::QuietAdAdapter {
 public:
  // The adapter is made by the registered factory and handed to the ad code, so the test has no
  // pointer to it; a static keeps the rectangle within reach. It outlives the test and is reset
  // before use.
  static inline std::optional<glm::vec4> shown;

  bool canShowRewardAd() override { return false; }
  bool canShowInterstitialAd() override { return false; }
  void showNative(float x, float y, float width, float height, const std::string&) override {
    shown = glm::vec4(x, y, width, height);
  }
};

// The fixture is already a gtest Test, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second Test base.
class PanelsOnScreenTest : public GameSceneFixture, public ::testing::WithParamInterface<glm::ivec2> {};

TEST_P(PanelsOnScreenTest, EveryControlAndPanelIsInsideTheScreen) {
  const glm::ivec2 screen = GetParam();
  // The size is set before build() so that the canvases are laid out for it from the start.
  engine::Screen::set_size(screen);
  GameScene& built = build();
  UIManager& ui = built.uiManager;
  ui.showRedOther();
  for (engine::GameObject* panel : {ui.losePanel.get(), ui.stopPanel.get(), &built.levelPanel,
                                    ui.privacyCanvas.get(), ui.guide.get()})
    panel->set_active(true);
  const std::vector<engine::GameObject*> all = widgets(scene);
  // A lower bound on the count keeps the loop from passing because it found nothing to check.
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
  // Both sides are twice a centre, which saves halving. On a screen 1080 wide, a corner spanning
  // 40 to 200 sums to 240, so the stop button must sum to 2160 - 240 = 1920, as 880 to 1040 does.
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

  ui_test::LanguageScope chinese{"zh-Hans"};
};

TEST_F(GamePanelsTest, ThePrivacyPromptLinksToThePrivacyPageAndClosesOnAgreeing) {
  GameScene& built = build();
  tick();
  UIManager& ui = built.uiManager;
  std::vector<std::vector<std::string>> launched;
  // The launcher is replaced by one that records the command line and reports success, so no
  // browser opens. It holds a reference to the local list and must not be called after the test
  // ends.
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
  // This must be an ASSERT: the next line reads the first entry, which would not exist had nothing
  // been launched.
  ASSERT_EQ(launched.size(), 1u);
  EXPECT_EQ(launched[0].back(), "https://example.org/privacy");
  // Installed settings are shared by the whole process, so the defaults go back as soon as the
  // link has been checked.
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
  // rfind from position 0 can match only at the start, so a result of 0 means the text begins with
  // the prefix.
  EXPECT_EQ(ui.stopVersionInfo->text().rfind("渠道:", 0), 0u);
  // The card opens by scaling up, and the tap waits until it is practically full size, for 60
  // frames at most.
  tickUntil([&] { return ui.stopPanelAnimObj->transform().local_scale().x > 0.999f; }, 60);
  tap(named("Canvas/StopPanel/StopPanelAnim/ContinueBtn"));
  // The result of the wait is not used; the expectation below reports a panel that is still open
  // after 60 frames.
  tickUntil([&] { return !ui.stopPanel->active_self(); }, 60);
  EXPECT_FALSE(ui.stopPanel->active_self());
  EXPECT_EQ(std::count(ui.calls.begin(), ui.calls.end(), "playStopNormalPanelHide"), 1);
}

TEST_F(GamePanelsTest, TheSpecialBallButtonsAskForAVideoAndSayWhenNoneIsReady) {
  startGame();
  tap(named("Canvas/UniversalBallBtn"));
  EXPECT_TRUE(named("TipsCanvas/TipsFather").active_self()) << "the ad manager has no video yet";
  tap(named("Canvas/BoomBallBtn"));
  // A tap that went through the button to the play field would have shot the waiting ball and let
  // another one join the list.
  EXPECT_TRUE(controller().allBalls.size() == 1u) << "a tap on a button does not shoot";
}

TEST_F(GamePanelsTest, TheLevelUpNativeAdIsPlacedWhereTheCardComesToRest) {
  // The registered name goes with the adID set below: "nativeRect" is served by
  // "NativeRectAdAdapter". Registration comes before InitAd, which is given the record.
  KavoGames::ad::RegisterAdAdapter("NativeRectAdAdapter", [] { return std::make_unique<NativeRectAdapter>(); });
  NativeRectAdapter::shown.reset();
  startGame();
  KavoGames::ad::AdConfig record;
  record.adID = "nativeRect";
  record.enableNative = true;
  KavoGames::ad::AdManager::Instance()->InitAd({record}, std::make_shared<const GameConfig>());
  controller().showUpgrade(2);
  // No frame has passed since showUpgrade, so the rectangle was worked out before the card had
  // moved. It therefore has to foresee the place where the card will stop.
  ASSERT_TRUE(NativeRectAdapter::shown) << "the panel asks for its native ad as it opens";
  EXPECT_FALSE(controller().testAdCard->active_self()) << "no test card under a network's own ad";
  const glm::vec4 asked = *NativeRectAdapter::shown;

  // The layout rectangle follows the animation, so it can be compared with the request only once
  // the card is at rest.
  tickUntil([this] { return !game->levelPanel.get_component<PanelAnimation>()->is_playing(); }, 120);
  const engine::Rect2D inside = *engine::layout_screen_rect(*controller().nativeImage);
  const engine::Rect2D frame = *engine::layout_screen_rect(*controller().nativeAd);
  EXPECT_TRUE(glm::all(glm::greaterThan(inside.min, frame.min)) && glm::all(glm::lessThan(inside.max, frame.max)))
      << "the ad's area lies inside the frame at rest";
  const glm::vec2 screen(engine::Screen::size());
  const glm::vec2 centre = (inside.min + inside.max) * 0.5f;
  const glm::vec2 size = inside.max - inside.min;
  EXPECT_NEAR(asked.x, screen.x - centre.x - size.x / 2.0f, 1.0f) << "left";
  // Layout y grows upwards from the bottom, while the network's top is measured downwards. With a
  // height of 1920, a centre at 700 and an ad 400 high, the upper edge is at 900 and the top at
  // 1020.
  EXPECT_NEAR(asked.y, screen.y - centre.y - size.y / 2.0f, 1.0f) << "top";
  EXPECT_NEAR(asked.z, size.x, 1.0f) << "width";
  EXPECT_NEAR(asked.w, size.y, 1.0f) << "height";
}

bool overlap(const engine::Rect2D& a, const engine::Rect2D& b) {
  // The comparisons are strict, so boxes that share just an edge, one ending at 100 and the next
  // starting at 100, do not overlap.
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

class PanelTextsTest : public GameSceneFixture, public ::testing::WithParamInterface<const char*> {
 protected:
  /// Lines `object`'s text takes, and the lines its box holds (one at least: a large single line
  /// may stand out of its box a little).
  [[nodiscard]] std::pair<std::size_t, std::size_t> linesTakenAndHeld(engine::GameObject& object) {
    const auto& text = *object.get_component<engine::Text>();
    const engine::Rect2D box = *engine::layout_screen_rect(object);
    const float scale = game->canvas.scale_factor();
    // The box is in screen pixels but the text is laid out in canvas units, so the width is
    // divided by the canvas scale; the line height below is multiplied by it to get back to
    // pixels.
    const engine::TextLayout laid_out = engine::layout_text(text.runs(), (box.max.x - box.min.x) / scale,
                                                            text.line_spacing(), engine::interface_font_metrics());
    // A text without lines has no front() to measure, so it returns early as taking none.
    if (laid_out.lines.empty()) return {0, 1};
    const float line = laid_out.lines.front().height * text.line_spacing() * scale;
    // Whole lines only: a box 90 pixels high with 40-pixel lines holds floor(90.5 / 40) = 2. A box
    // 30 high gives 0, which the next line raises to 1.
    const auto held = static_cast<std::size_t>(std::floor((box.max.y - box.min.y + 0.5f) / line));
    return {laid_out.lines.size(), std::max<std::size_t>(held, 1)};
  }

  ui_test::LanguageScope language{GetParam()};
};

// Boxes sized for their texts leave the rest of the card below them, in either language.
TEST_P(PanelTextsTest, NothingOnACardLiesOverAnythingElseOnIt) {
  GameScene& built = build();
  UIManager& ui = built.uiManager;
  ui.handlePrivacy();
  for (engine::GameObject* panel : {ui.losePanel.get(), ui.stopPanel.get(), &built.levelPanel}) panel->set_active(true);
  for (const char* path : {"Canvas/LosePanel/LosePanelAnim", "Canvas/StopPanel/StopPanelAnim",
                           "Canvas/LevelPanel/LevelPanelAnim", "Canvas/PrivacyCanvas/PrivacyCanvasAnim"}) {
    engine::GameObject& card = named(path);
    std::vector<std::pair<engine::GameObject*, engine::Rect2D>> parts;
    for (engine::Transform* child : card.transform().children()) {
      engine::GameObject& part = child->game_object();
      if (part.name() == "Inside") continue;  // the card's own face
      const engine::Rect2D box = *engine::layout_screen_rect(part);
      // A part is compared with those before it on the same card, so each pair is checked once.
      // Only direct children of the card take part; what lies inside a button may overlap its
      // face.
      for (const auto& [other, other_box] : parts)
        EXPECT_FALSE(overlap(box, other_box)) << path << ": " << part.name() << " over " << other->name();
      parts.emplace_back(&part, box);
    }
  }
}

// A text taking more lines than its box holds is drawn over what lies around the box (the English
// privacy title over the text below it was one).
TEST_P(PanelTextsTest, EveryTextOnTheScreenFitsItsBox) {
  GameScene& built = build();
  UIManager& ui = built.uiManager;
  ui.handlePrivacy();
  ui.showRedOther();
  for (engine::GameObject* panel : {ui.losePanel.get(), ui.stopPanel.get(), &built.levelPanel, ui.guide.get()})
    panel->set_active(true);
  int checked = 0;
  // Passing false leaves out inactive texts, which is why the panels are opened above; a closed
  // one would go unchecked.
  for (engine::Canvas* canvas : scene.find_objects_of_type<engine::Canvas>())
    for (engine::Text* text : canvas->game_object().get_components_in_children<engine::Text>(false)) {
      if (text->text().empty()) continue;
      const auto [taken, held] = linesTakenAndHeld(text->game_object());
      EXPECT_LE(taken, held) << text->game_object().name() << " \"" << text->text()
                             << "\" takes more lines than its box holds";
      ++checked;
    }
  // This guards against a pass in which hardly any text was active or filled in.
  EXPECT_GT(checked, 20);

  PaoMaDengManager& marquee = *PaoMaDengManager::Instance;
  tick();  // the marquee reads its names on its first frame
  for (const std::string& notice : PaoMaDengManager::composeNotices(marquee.nameAsset, 1000)) {
    // The notices are put one after another into the marquee's own text object, so they are
    // measured with the box and font settings they are shown with.
    marquee.tips->set_text(notice);
    const auto [taken, held] = linesTakenAndHeld(marquee.tips->game_object());
    EXPECT_LE(taken, held) << "the marquee notice \"" << notice << "\"";
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, PanelTextsTest, ::testing::Values("zh-Hans", "en"));

TEST_F(GamePanelsTest, TheToastIsReachedThroughItsInstance) {
  build();
  tick();
  // Asserted before the call, since ShowTips is reached through this static and not through the
  // built scene.
  ASSERT_TRUE(TipsManager::Instance);
  TipsManager::Instance->ShowTips("视频还没准备好");
  EXPECT_TRUE(named("TipsCanvas/TipsFather").active_self());
}

}  // namespace
