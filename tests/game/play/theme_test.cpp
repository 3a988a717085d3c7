/*
 * Checks how the play controller picks, shows and stores the look of the table and the background.
 * Each test sets a stored theme number or asks for a new theme, then reads the look back from the
 * mesh renderers in the scene. expectTheme takes its expected values from the controller's own
 * lists, so it proves the choice and not the lists; the last test covers their size and variety.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/render/mesh_renderer.h"
#include "game/progress_fixture.h"
#include "support/log_capture.h"

namespace {

using progress_test::ProgressFixture;

class ThemeTest : public ProgressFixture {
 protected:
  [[nodiscard]] std::vector<engine::Material> tableLook() {
    return controller().tableMesh->get_component<engine::MeshRenderer>()->materials();
  }
  [[nodiscard]] std::string background() {
    return controller().bg->get_component<engine::MeshRenderer>()->materials().at(0).texture;
  }
  /// What theme `theme` should look like.
  void expectTheme(int theme) {
    const PlayController& play = controller();
    // Themes count from 1 and own four materials in a row: theme 3 takes entries 8 to 11 and
    // picture 2. The theme must be 1 to 5, or the iterators leave the list.
    const auto first = play.tableMaterials.begin() + 4 * (theme - 1);
    EXPECT_EQ(tableLook(), std::vector<engine::Material>(first, first + 4)) << "table of theme " << theme;
    EXPECT_EQ(background(), play.bgImages.at(static_cast<std::size_t>(theme - 1))) << "background of theme " << theme;
    EXPECT_EQ(play.currentTheme, theme);
  }
};

TEST_F(ThemeTest, TheStoredThemeIsAppliedOnLaunch) {
  struct Case {
    int stored, theme;
  };
  for (const Case c : {Case{0, 1}, Case{3, 3}, Case{5, 5}}) {
    prefs.set_int("tableAndCameraMat", c.stored);
    // Every case gets a scene and clock of its own, so a new controller has to read the stored
    // number.
    engine::FrameClock launchClock;
    engine::Scene launch{launchClock};
    game.emplace(build_game_scene(launch));
    launch.tick(game_test::kFrame, game_test::kFrame);
    expectTheme(c.theme);
    // The fixture's game outlives the local scene, so it is emptied before that scene is
    // destroyed.
    game.reset();
  }
}

TEST_F(ThemeTest, AThemeThatDoesNotExistIsLoggedAndThemeOneShown) {
  prefs.set_int("tableAndCameraMat", 9);
  const test_support::LogCapture log;
  build();
  tick();
  expectTheme(1);
  EXPECT_FALSE(log.lines(engine::LogType::Error).empty());
  EXPECT_EQ(prefs.get_int("tableAndCameraMat"), 9) << "nothing stored is lost";
}

TEST_F(ThemeTest, ADrawnThemeIsShownStoredAndLetsPlayGoOn) {
  startGame();
  // Raised by hand, so that the final check proves the change of theme lowers it.
  GlobalSetting::isStopOperation = true;
  controller().changeTableAndBG();
  const int theme = controller().currentTheme;
  expectTheme(theme);
  EXPECT_EQ(prefs.get_int("tableAndCameraMat"), theme);
  EXPECT_FALSE(GlobalSetting::isStopOperation);
}

TEST_F(ThemeTest, FiveThemesOfFourDistinctMaterialsWithTheirPictures) {
  build();
  const PlayController& play = controller();
  // These two stop the test on a wrong size, because the loops below index without a range check.
  ASSERT_EQ(play.tableMaterials.size(), 20u);
  ASSERT_EQ(play.bgImages.size(), 5u);
  std::set<std::string> looks;
  for (std::size_t theme = 0; theme < 5; ++theme) {
    std::string look;
    for (std::size_t slot = 0; slot < 4; ++slot) {
      const glm::vec4 colour = play.tableMaterials[4 * theme + slot].color;
      // The colours become text because glm vectors have no ordering for a set. Alpha is left out,
      // so themes that differ in alpha alone would count as one look.
      look += std::to_string(colour.r) + std::to_string(colour.g) + std::to_string(colour.b) + "|";
    }
    looks.insert(look);
    EXPECT_TRUE(resources.find_picture(play.bgImages[theme]).has_value()) << play.bgImages[theme];
  }
  EXPECT_EQ(looks.size(), 5u) << "every theme looks different";
  EXPECT_EQ(std::set<std::string>(play.bgImages.begin(), play.bgImages.end()).size(), 5u);
}

}  // namespace
