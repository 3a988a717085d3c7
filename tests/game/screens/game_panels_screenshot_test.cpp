// Screenshots of the panels and the toast drawn by the GL renderer offscreen; the pictures stay in
// the build folder (tests/game/screens/panels_*.png) to look at.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <tuple>

#include "engine/render/gl/gl_renderer.h"
#include "engine/resources/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/ui_draw.h"
#include "game/backdrop_canvas.h"
#include "game/screens/game_panels.h"
#include "game/screens/tips_manager.h"
#include "game/screens/ui_manager.h"
#include "game/screenshot_texts.h"
#include "game/ui_test_support.h"
#include "support/gl_window.h"
#include "support/paths.h"
#include "support/screenshot.h"

namespace {

using test_support::Picture;
using test_support::Rgb;

// These tests take a range of colours, since smoothed edges blend a glyph with what lies behind
// it. Dark text is any colour with all three channels below 150, so black and dark grey both
// count.
bool is_dark_text(Rgb c) { return c.r < 150 && c.g < 150 && c.b < 150; }
// Comparing channels with each other keeps greys out: (60, 130, 220) passes, while (120, 120, 120)
// has no blue or green lead over red.
bool is_link_blue(Rgb c) { return c.b > c.r + 50 && c.g > c.r + 30; }
bool is_green(Rgb c) { return c.g > 120 && c.g > c.r + 40 && c.g > c.b + 40; }
bool is_white(Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }

// Builds the panels and the toast canvas without a game around them, on a backdrop canvas, and
// lets a test open one panel, draw it and count pixels by colour inside a widget's rectangle. The
// pixel limits in the tests belong to the 540x960 window and have to be reconsidered if kScreen
// changes.
class PanelScreenshotTest : public ::testing::Test {
 protected:
  static constexpr glm::ivec2 kScreen{540, 960};

  void SetUp() override {
    const std::string no_gl = gl.open(kScreen, resources);
    // A machine that cannot open an offscreen GL context skips these tests with the reason given;
    // skipping in SetUp also keeps the test body from running with null pointers.
    if (!no_gl.empty()) GTEST_SKIP() << no_gl;
    ASSERT_NE(gl.renderer(), nullptr);
    engine::GameObject& canvas_object = ui_test::backdrop_canvas(bare.scene);
    ui = &bare.scene.create("Managers").add_component<UIManager>();
    panels = build_game_panels(bare.scene, canvas_object, *ui);
    build_tips_canvas(bare.scene);
    // The first frame runs before a test touches the panels, so their components have started by
    // then.
    bare.tick();
  }

  // Draws the interface and reads the screenshot back from the build folder.
  std::unique_ptr<Picture> shoot(const std::string& name) {
    const std::filesystem::path path =
        test_support::binary_dir() / "tests/game/screens" / ("panels_" + name + ".png");
    // The shot is taken of the scene as it stands, with no tick. Rectangles asked for afterwards
    // therefore describe the same layout as the picture, as long as the test does not tick in
    // between.
    auto picture = test_support::shoot_interface(*gl.renderer(), bare.scene, path);
    // A function that returns a value cannot use ASSERT, so the failure is recorded here and the
    // callers assert loaded() again before reading pixels.
    EXPECT_TRUE(picture->loaded()) << path;
    return picture;
  }
  engine::Rect2D rectOf(const std::string& path) {
    engine::GameObject* object = bare.scene.find(path);
    EXPECT_NE(object, nullptr) << path;
    // A missing object or one without a layout gives an empty rectangle instead of a null
    // dereference; the missing object has already failed the test above.
    return object ? engine::layout_screen_rect(*object).value_or(engine::Rect2D{}) : engine::Rect2D{};
  }

  // The order matters: the language is set before anything is built, and the GL window, opened
  // with the resources, is destroyed before the scene and the resources. The pointers in ui and
  // panels lead into the scene and own nothing here.
  ui_test::LanguageScope chinese{"zh-Hans"};
  engine::Resources resources{{}};
  ui_test::BareScene bare;
  test_support::OffscreenGl gl;
  UIManager* ui = nullptr;
  GamePanels panels;
};

TEST_F(PanelScreenshotTest, TheLosePanelShowsItsCardTitleAndButtons) {
  ui->showLoseScores(12, 40);
  ui->playLoseNormalPanelShow();
  // Half a second lets the opening animation move on before the shot; a picture taken at once
  // would catch the card at its start.
  bare.run(0.5);
  const auto picture = shoot("lose");
  ASSERT_TRUE(picture->loaded());
  EXPECT_GE(picture->colours(rectOf("Canvas/LosePanel/LosePanelAnim")), 5u) << "the card is nearly blank";
  EXPECT_GT(picture->count(rectOf("Canvas/LosePanel/LosePanelAnim/Title"), is_dark_text), 200) << "the title";
  // The same rectangle is counted twice, for the green face and then for the white lettering, so a
  // button without its label or a label without its button fails.
  EXPECT_GT(picture->count(rectOf("Canvas/LosePanel/LosePanelAnim/ResurgenceBtn"), is_green), 2000)
      << "the green revive button";
  EXPECT_GT(picture->count(rectOf("Canvas/LosePanel/LosePanelAnim/ResurgenceBtn"), is_white), 100)
      << "the revive button's text";
  EXPECT_GT(picture->count(rectOf("Canvas/LosePanel/LosePanelAnim/ResurgenceBtn/Face/VideoMark"), is_white), 500)
      << "the video mark";
  for (const char* line : {"LoseScore", "LoseBest"})
    EXPECT_GT(picture->count(rectOf(std::string("Canvas/LosePanel/LosePanelAnim/") + line), is_dark_text), 150)
        << line;
  screenshot_texts::expectTextsDrawn(*ui->losePanelAnimObj, *picture, 6, true);
}

TEST_F(PanelScreenshotTest, TheStopPanelShowsItsVersionLine) {
  // The panel is switched on by hand here, as no stop button is tapped to do it; the animation
  // call then plays the opening.
  ui->stopPanel->set_active(true);
  ui->playStopNormalPanelShow();
  bare.run(0.5);
  const auto picture = shoot("stop");
  ASSERT_TRUE(picture->loaded());
  EXPECT_GE(picture->colours(rectOf("Canvas/StopPanel/StopPanelAnim")), 5u);
  EXPECT_GT(picture->count(rectOf("Canvas/StopPanel/StopPanelAnim/VersionInfo"), is_dark_text), 100)
      << "the channel and version line";
  screenshot_texts::expectTextsDrawn(*ui->stopPanelAnimObj, *picture, 3, true);
}

TEST_F(PanelScreenshotTest, ThePrivacyPromptShowsItsChineseTextWithTheBlueLink) {
  ui->handlePrivacy();
  bare.tick();
  const auto picture = shoot("privacy");
  ASSERT_TRUE(picture->loaded());
  // One text box holds both colours, so the grey body and the blue names are told apart by
  // counting it with two colour tests.
  const engine::Rect2D text = rectOf("Canvas/PrivacyCanvas/PrivacyCanvasAnim/PrivacyText");
  EXPECT_GT(picture->count(text, is_dark_text), 500) << "the grey text";
  EXPECT_GT(picture->count(text, is_link_blue), 100) << "the blue agreement and policy names";
  EXPECT_GT(picture->count(rectOf("Canvas/PrivacyCanvas/PrivacyCanvasAnim/AgreeBtn"), is_green), 2000);
}

// The hand's skin and its dark outline, as the generated hand paints them.
bool is_skin(Rgb c) { return c.r > 235 && c.g > 195 && c.g < 232 && c.b > 150 && c.b < 200; }
// The limits fall from red to blue, so the outline's dark brown passes along with black, but a
// dark blue does not.
bool is_ink(Rgb c) { return c.r < 90 && c.g < 70 && c.b < 60; }

TEST_F(PanelScreenshotTest, TheGuideIsAHandWithAnOutlinedFinger) {
  panels.guide->set_active(true);
  bare.tick();
  const auto picture = shoot("guide");
  ASSERT_TRUE(picture->loaded());
  const engine::Rect2D hand = rectOf("Canvas/Guide");
  // The limits scale with the hand's box. For a box of 100 by 100 pixels, skin must cover more
  // than 2000 and fewer than 7500 pixels, and the outline more than 333.
  const int area = static_cast<int>((hand.max.x - hand.min.x) * (hand.max.y - hand.min.y));
  EXPECT_GT(picture->count(hand, is_skin), area / 5) << "the skin";
  EXPECT_GT(picture->count(hand, is_ink), area / 30) << "the outline round the fingers";
  EXPECT_LT(picture->count(hand, is_skin), area * 3 / 4) << "a hand's shape, not a filled box";
  // The finger stands alone in the upper part: skin in the middle of its row, backdrop at the sides.
  const float finger_row = hand.min.y + (hand.max.y - hand.min.y) * 0.8f;
  // Screen y grows upwards, so 0.8 of the height lies near the top. The strip is two pixels high:
  // in a box 100 wide it has about 200 pixels, of which fewer than 50 may be skin.
  const engine::Rect2D row{{hand.min.x, finger_row}, {hand.max.x, finger_row + 2.0f}};
  EXPECT_LT(picture->count(row, is_skin), static_cast<int>((hand.max.x - hand.min.x) * 0.5f)) << "one finger up";
}

// The colour bars of the test card: channels either off or strongly on, at least one of each.
bool is_bar_colour(Rgb c) {
  const auto strong = [](int v) { return v > 150; };
  const auto off = [](int v) { return v < 40; };
  const int on = strong(c.r) + strong(c.g) + strong(c.b);
  const int dark = off(c.r) + off(c.g) + off(c.b);
  // A channel from 40 to 150 is neither on nor off and makes the sum fall short of 3. (200, 200,
  // 10) passes; (200, 100, 10) fails on the sum, white has no channel off and black has none on.
  return on >= 1 && dark >= 1 && on + dark == 3;
}

TEST_F(PanelScreenshotTest, TheDebugNativeAdIsALabelledTestCard) {
  // The card sits under NativeAd, which sits under the level panel, and an object is drawn only
  // while its parents are active, so the three are switched on together.
  panels.level->set_active(true);
  panels.nativeAd->set_active(true);
  panels.testAdCard->set_active(true);
  bare.tick();
  const auto picture = shoot("test_card");
  ASSERT_TRUE(picture->loaded());
  const engine::Rect2D card = rectOf("Canvas/LevelPanel/LevelPanelAnim/NativeAd/TestCard");
  const int area = static_cast<int>((card.max.x - card.min.x) * (card.max.y - card.min.y));
  EXPECT_GT(picture->count(card, is_bar_colour), area / 4) << "the colour bars";
  const engine::Rect2D label = rectOf("Canvas/LevelPanel/LevelPanelAnim/NativeAd/TestCard/Label");
  EXPECT_GT(picture->count(label, is_white), 300) << "the white label on its dark plate";
  // The plate is looked for in the label's own rectangle: near-black pixels there show that the
  // white letters have something to stand out against.
  EXPECT_GT(picture->count(label, [](Rgb c) { return c.r < 50 && c.g < 50 && c.b < 50; }), 1000) << "the plate";
}

// The brown of the card titles.
bool is_title_brown(Rgb c) { return c.r > c.g + 40 && c.g > c.b + 20 && c.r > 100 && c.r < 190; }

// The panels built in English: the language is set before the fixture builds them.
class EnglishPanelScreenshotTest : public PanelScreenshotTest {
 protected:
  // Members of a derived class are constructed after the base's, so this scope replaces the
  // Chinese one, and SetUp runs later still, when the panels are built.
  ui_test::LanguageScope english{"en"};
};

TEST_F(EnglishPanelScreenshotTest, ThePrivacyTitleTakesItsTwoLinesAboveTheText) {
  ui->handlePrivacy();
  bare.tick();
  const auto picture = shoot("privacy_english");
  ASSERT_TRUE(picture->loaded());
  const engine::Rect2D title = rectOf("Canvas/PrivacyCanvas/PrivacyCanvasAnim/Title");
  const engine::Rect2D text = rectOf("Canvas/PrivacyCanvas/PrivacyCanvasAnim/PrivacyText");
  EXPECT_GT(picture->count(title, is_title_brown), 2000) << "the title";
  // With y growing upwards, the text's top edge is its max and the title's bottom edge its min.
  // This compares the boxes; the brown count below catches letters that run out of the title's
  // box.
  EXPECT_LE(text.max.y, title.min.y) << "the text begins below the title";
  EXPECT_LT(picture->count(text, is_title_brown), 20) << "no title over the text";
  EXPECT_GT(picture->count(text, is_dark_text), 500) << "the grey text";
}

TEST_F(PanelScreenshotTest, AToastShowsItsTextOnADarkBox) {
  // Instance was filled while SetUp built the tips canvas and ticked; asserting it first avoids a
  // call through null.
  ASSERT_TRUE(TipsManager::Instance);
  TipsManager::Instance->ShowTips("视频还没准备好，请稍后再试");
  bare.run(0.4);
  const auto picture = shoot("toast");
  ASSERT_TRUE(picture->loaded());
  const engine::Rect2D box = rectOf("TipsCanvas/TipsFather");
  EXPECT_GT(picture->count(box, is_white), 300) << "the white tip text";
  const int area = static_cast<int>((box.max.x - box.min.x) * (box.max.y - box.min.y));
  // More than half of the box must be nearly black, which leaves room for the letters and their
  // smoothed edges.
  EXPECT_GT(picture->count(box, [](Rgb c) { return c.r < 70 && c.g < 70 && c.b < 70; }), area / 2)
      << "the dark box over the light backdrop";
}

}  // namespace
