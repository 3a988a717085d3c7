// Screenshots of the wheel window drawn by the GL renderer offscreen, at rest and mid-spin, in
// Chinese and English; the pictures stay in the build folder (tests/game/wheel/wheel_*.png) to look at.
// Each text the window shows must be set, visible, drawn and readable on what lies behind it.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/net/in_flight.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/resources/resources.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/ui_draw.h"
#include "game/backdrop_canvas.h"
#include "game/screenshot_texts.h"
#include "game/ui_test_support.h"
#include "game/wheel/wheel_scene.h"
#include "game/wheel_state.h"
#include "phonewheel/i18n/localization.h"
#include "support/gl_window.h"
#include "support/paths.h"
#include "support/screenshot.h"

namespace {

using PhoneWheel::PhoneWheelManager;
using PhoneWheel::WheelWindow;
using test_support::Picture;

using wheel_test::feed;

// Each test gets its own scene, renderer and localisation. GoogleTest builds the members before
// SetUp and calls TearDown even after a skip or a failed SetUp, so the closing steps must also
// cope with a renderer that never opened.
class WheelScreenshotTest : public ::testing::TestWithParam<const char*> {
 protected:
  static constexpr glm::ivec2 kScreen{540, 960};

  void SetUp() override {
    // An empty string means the offscreen renderer opened; otherwise the text is the reason given
    // for skipping, so a machine without GL skips the test instead of failing it.
    const std::string no_gl = gl.open(kScreen, resources);
    if (!no_gl.empty()) GTEST_SKIP() << no_gl;
    ASSERT_NE(gl.renderer(), nullptr);
    // The language was already chosen when the member was constructed. Dropping the shared
    // localisation here, before the window is built, keeps the wheel from reusing one made for an
    // earlier test's language.
    PhoneWheel::I18::Localization::Release();
    engine::GameObject& canvas = ui_test::backdrop_canvas(bare.scene);
    engine::GameObject& layer = bare.scene.create("Wheel", &canvas.transform());
    auto& layer_layout = layer.add_component<engine::RectLayout>();
    // Anchors at opposite corners with a zero size delta stretch the layer over its whole parent.
    layer_layout.set_anchors({0.0f, 0.0f}, {1.0f, 1.0f});
    layer_layout.set_size_delta({0.0f, 0.0f});
    auto& manager = bare.scene.create("PhoneWheelManager").add_component<PhoneWheelManager>();
    build_wheel(bare.scene, layer, manager);
    bare.tick();
    // The state goes in before the window is opened, so the pictures show 40 of 300 fragments and
    // day 3 unsigned.
    feed("PhoneWheelGCData_Draw_Info_List", wheel_test::startUpState().dump());
    manager.OpenWheelWindow();
    bare.run(0.6);
  }

  void TearDown() override {
    // EXPECT rather than ASSERT lets the steps below run even when the wait times out.
    EXPECT_TRUE(engine::InFlight::wait_until_idle(std::chrono::seconds(30)));
    gl.close();
    PhoneWheel::I18::Localization::Release();
  }

  // Both pointers are followed unchecked, so call this only after SetUp has built the wheel.
  static WheelWindow& wheel() { return *PhoneWheelManager::Instance->PhoneWheelWindow; }

  // The parameter is part of the name, giving for example wheel_rest_en.png, so the two languages
  // do not overwrite each other's pictures.
  std::unique_ptr<Picture> shoot(const std::string& name) {
    const std::filesystem::path path =
        test_support::binary_dir() / "tests/game/wheel" / ("wheel_" + name + "_" + GetParam() + ".png");
    return test_support::shoot_interface(*gl.renderer(), bare.scene, path);
  }

  [[nodiscard]] static int selectedSlots() {
    int selected = 0;
    for (const auto& slot : wheel().nodes) selected += slot->Selected() ? 1 : 0;
    return selected;
  }

  // Members are destroyed in reverse order: the renderer goes first, then the scene, then the
  // resources the renderer was opened with, and the language choice last.
  ui_test::LanguageScope language{GetParam()};
  engine::Resources resources{{}};
  ui_test::BareScene bare;
  test_support::OffscreenGl gl;
};

TEST_P(WheelScreenshotTest, AtRestTheWindowShowsTheCountsTheStripAndTheTasks) {
  const auto picture = shoot("rest");
  ASSERT_TRUE(picture->loaded());
  EXPECT_EQ(wheel().rewardNumText->text(), "40/300");
  // The server sends this text, so it is the same in the English run. Index 2 is the third slot,
  // whose entry in the start-up state is 3 fragments.
  EXPECT_EQ(wheel().nodes[2]->describe->text(), "3碎片");
  EXPECT_EQ(wheel().WheelTaskItems[0]->ProgressText->text(), "2/3");
  EXPECT_EQ(selectedSlots(), 0);
  // Card texts: title, rules, exchange, the phone and its fragments, 8 slots, the start, 2 counts,
  // the strip's title and button, 7 days of two lines, 2 rows of three.
  screenshot_texts::expectTextsDrawn(*wheel().WheelWindowObj, *picture, 37, true);
}

TEST_P(WheelScreenshotTest, MidSpinOneSlotIsHighlightedAndTheSpinLandsOnTheServersSlot) {
  wheel().StartWheel->click();
  // The reply names the slot by its id, which counts from 1, so areaID 3 is index 2. That slot
  // gives 3 fragments, which agrees with the new total: 40 + 3 = 43.
  feed("PhoneWheelGCData_Draw_Trigger",
       R"({"freeDrawNum":0,"surplusDrawNum":2,"surplusAdNum":2,"rewardNum":43,"areaID":3})");
  bare.run(1.5);
  // Must hold before the picture is taken, or it would show a wheel at rest.
  ASSERT_TRUE(wheel().spinning());
  EXPECT_FALSE(wheel().StartWheel->interactable()) << "no second draw while one spins";
  EXPECT_EQ(selectedSlots(), 1);
  const auto picture = shoot("spin");
  ASSERT_TRUE(picture->loaded());
  screenshot_texts::expectTextsDrawn(*wheel().WheelWindowObj, *picture, 37, true);
  // Long enough for the spin to end, so the checks below see the landed slot and the new total.
  bare.run(8.0);
  EXPECT_FALSE(wheel().spinning());
  EXPECT_EQ(wheel().lastLandedIndex, 2);
  EXPECT_EQ(wheel().rewardNumText->text(), "43/300");
}

TEST_P(WheelScreenshotTest, TheRulesAndTheAddressFormAreReadable) {
  wheel().OpenRules();
  bare.run(0.4);
  const auto rules = shoot("rules");
  ASSERT_TRUE(rules->loaded());
  // Only the popup's own texts are counted, not those of the wheel behind it.
  screenshot_texts::expectTextsDrawn(*wheel().PhoneRule, *rules, 3, true);
  // The rules are closed first so that they do not share the picture with the form.
  wheel().CloseOpenPopup();
  wheel().OpenAddressForm();
  bare.run(0.4);
  const auto form = shoot("form");
  ASSERT_TRUE(form->loaded());
  screenshot_texts::expectTextsDrawn(*wheel().CashContent1, *form, 9, true);
}

// The generator is needed because test names may hold only letters, digits and underscores, which
// the hyphen in "zh-Hans" would break.
INSTANTIATE_TEST_SUITE_P(Languages, WheelScreenshotTest, ::testing::Values("zh-Hans", "en"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param[0] == 'z' ? "Chinese" : "English");
                         });

}  // namespace
