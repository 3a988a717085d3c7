// Screenshots of the red-packet windows drawn by the GL renderer offscreen, in Chinese and English
// and in the domestic and overseas modes; the pictures stay in the build folder
// (tests/game/redpacket/red_*.png) to look at. Each text a window shows must be set, visible and drawn.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/gl/gl_renderer.h"
#include "engine/resources/resources.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/ui_draw.h"
#include "framework/i18n/language_localization_manager.h"
#include "game/backdrop_canvas.h"
#include "game/redpacket/red_envelope_scene.h"
#include "game/screens/ui_manager.h"
#include "game/screenshot_texts.h"
#include "game/ui_test_support.h"
#include "redpacket/red_envelope_manager.h"
#include "support/gl_window.h"
#include "support/paths.h"
#include "support/screenshot.h"

namespace {

using kavo::RedEnvelopeManager;
using test_support::Picture;

// One combination to run the tests in. The language is a string literal, so the pointer stays
// valid for the whole run.
struct Mode {
  const char* language;
  bool abroad;
};

// Builds only the red-packet windows, on a backdrop canvas in a bare scene, and not the whole
// game. A test opens a window through the manager, lets some frames pass, takes the picture and
// then looks for the window's texts in it.
class RedEnvelopeScreenshotTest : public ::testing::TestWithParam<Mode> {
 protected:
  static constexpr glm::ivec2 kScreen{540, 960};

  void SetUp() override {
    const std::string no_gl = gl.open(kScreen, resources);
    // open() returns an empty string on success and otherwise the reason. Where no GL window can
    // be had the test is skipped, not failed; the macro also leaves SetUp, and gtest then does not
    // run the test body.
    if (!no_gl.empty()) GTEST_SKIP() << no_gl;
    ASSERT_NE(gl.renderer(), nullptr);
    engine::GameObject& canvas_object = ui_test::backdrop_canvas(bare.scene);
    engine::GameObject& band = bare.scene.create("TopBand", &canvas_object.transform());
    auto& band_layout = band.add_component<engine::RectLayout>();
    // Both anchors lie on the top edge, from the left corner to the right one. With a zero size
    // delta the band is as wide as the canvas and has no height, so what hangs from it is placed
    // relative to the top edge.
    band_layout.set_anchors({0.0f, 1.0f}, {1.0f, 1.0f});
    band_layout.set_size_delta({0.0f, 0.0f});
    ui = &bare.scene.create("Managers").add_component<UIManager>();
    kavo::LanguageLocalizationManager::RegisterTemplate(bare.scene);
    build_red_envelope(bare.scene, canvas_object, band, *ui);
    bare.tick();
    // Only the overseas runs switch the mode; the domestic ones keep the one the manager starts
    // in.
    if (GetParam().abroad) manager().SetIsBoard();
    manager().SetCashLimit(100);
  }

  // Usable only once SetUp has built the windows, so not in a test that was skipped.
  static RedEnvelopeManager& manager() { return *RedEnvelopeManager::Instance; }

  std::unique_ptr<Picture> shoot(const std::string& window_name) {
    const Mode mode = GetParam();
    // Language and mode are part of the name so that the four runs do not overwrite each other:
    // the balance window in English overseas becomes red_balance_en_abroad.png.
    const std::string name =
        "red_" + window_name + "_" + mode.language + (mode.abroad ? "_abroad" : "") + ".png";
    const std::filesystem::path path = test_support::binary_dir() / "tests/game/redpacket" / name;
    return test_support::shoot_interface(*gl.renderer(), bare.scene, path);
  }

  static void expectTextsDrawn(engine::GameObject& window, const Picture& picture, int least_texts) {
    screenshot_texts::expectTextsDrawn(window, picture, least_texts, true);
  }

  // gtest sets the parameter before it constructs the fixture, so it can be read here. As the
  // first member, the scope starts before the scene exists and ends after the scene is gone.
  ui_test::LanguageScope language{GetParam().language};
  // Declared before the GL window, which is opened with it, and therefore destroyed after it.
  engine::Resources resources{{}};
  ui_test::BareScene bare;
  test_support::OffscreenGl gl;
  UIManager* ui = nullptr;
};

TEST_P(RedEnvelopeScreenshotTest, TheWaitOpenWindowShowsItsOffer) {
  manager().ShowWaitOpen();
  bare.run(2.1);  // the close button shows after two seconds
  EXPECT_TRUE(manager().waitOpenClose->active_self());
  const auto picture = shoot("wait_open");
  ASSERT_TRUE(picture->loaded());
  ASSERT_TRUE(manager().waitOpen->active_self());
  EXPECT_FALSE(manager().waitOpenDesc->text().empty());
  expectTextsDrawn(*manager().waitOpen, *picture, 2);
}

TEST_P(RedEnvelopeScreenshotTest, TheHaveOpenWindowShowsTheAmountAndTheBalance) {
  manager().ShowHaveOpen(0.3f);
  manager().RefreshHaveOpenCashTip();
  // The tip is refreshed and switched on by hand so that it is among the texts in the picture.
  manager().haveOpenCashTips->game_object().set_active(true);
  bare.run(0.6);
  const auto picture = shoot("have_open");
  ASSERT_TRUE(picture->loaded());
  // Only the digits are searched for, so the check does not depend on the words around them in
  // either language.
  EXPECT_NE(manager().currRedNum->text().find("0.3"), std::string::npos) << manager().currRedNum->text();
  expectTextsDrawn(*manager().haveOpen, *picture, 4);
}

TEST_P(RedEnvelopeScreenshotTest, TheBalanceWindowShowsTheBalanceOnAReadablePlate) {
  // This opens the same window as a received packet does, but without an amount. The amount text
  // must be hidden, and the least number of texts is 3 here instead of 4.
  manager().GetCashHandler();
  bare.run(0.6);
  const auto picture = shoot("balance");
  ASSERT_TRUE(picture->loaded());
  EXPECT_FALSE(manager().currRedNum->game_object().active_self());
  expectTextsDrawn(*manager().haveOpen, *picture, 3);
}

TEST_P(RedEnvelopeScreenshotTest, TheWithdrawalFormShowsItsFieldsAndTheLimit) {
  manager().ShowFillInfo();
  bare.run(0.6);
  const auto picture = shoot("fill_info");
  ASSERT_TRUE(picture->loaded());
  EXPECT_FALSE(manager().fillInfoCashTips->text().empty());
  expectTextsDrawn(*manager().fillInfo, *picture, 9);
}

TEST_P(RedEnvelopeScreenshotTest, TheCashRecordWindowShowsTheLastWithdrawal) {
  // The record is filled in directly, so the window can be shown without making a withdrawal
  // first.
  manager().lastCashRecord = kavo::CashRecord{"1a2b3c4d77", "2026/12/25 9:30:00", 100};
  manager().OpenCashRecord();
  bare.run(0.6);
  const auto picture = shoot("cash_record");
  ASSERT_TRUE(picture->loaded());
  ASSERT_TRUE(manager().cashRecord->active_self());
  EXPECT_NE(manager().recordID->text().find("1a2b3c4d77"), std::string::npos) << manager().recordID->text();
  expectTextsDrawn(*manager().cashRecord, *picture, 5);
}

// Five tests in four combinations give twenty pictures.
INSTANTIATE_TEST_SUITE_P(LanguagesAndModes, RedEnvelopeScreenshotTest,
                         ::testing::Values(Mode{"zh-Hans", false}, Mode{"zh-Hans", true}, Mode{"en", false},
                                           Mode{"en", true}),
                         [](const ::testing::TestParamInfo<Mode>& info) {
                           // gtest allows no hyphen in a test name, so the code zh-Hans cannot be
                           // used as it is. Anything not starting with z is named English, so a
                           // third language would need a branch here to keep the names unique.
                           return std::string(info.param.language[0] == 'z' ? "Chinese" : "English") +
                                  (info.param.abroad ? "Overseas" : "Domestic");
                         });

}  // namespace
