// The level-up panel celebrates: the cheer sounds, the glow and the stars round the badge pop in
// after the card, and where no network draws the native ad (the debug one) its frame shows the
// labelled test card.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/ad/ad_manager.h"
#include "game/game_scene_fixture.h"
#include "game/screens/panel_animation.h"

namespace {

class LevelUpFeedbackTest : public game_test::GameSceneFixture {
 protected:
  [[nodiscard]] float scaleOf(const std::string& path) { return named(path).transform().local_scale().x; }
  [[nodiscard]] bool animating() { return game->levelPanel.get_component<PanelAnimation>()->is_playing(); }
};

constexpr const char* kBadge = "Canvas/LevelPanel/LevelPanelAnim/Badge";

TEST_F(LevelUpFeedbackTest, TheBadgeIsCelebratedWithACheerAGlowAndStars) {
  startGame();
  controller().showUpgrade(2);
  ASSERT_TRUE(AudioManager::Instance);
  EXPECT_EQ(soundCount(AudioManager::Instance->completeGoalClip), 1) << "the cheer";
  tick(20);  // a third of a second: the card is in, the stars are still to come
  EXPECT_LT(scaleOf(std::string(kBadge) + "/Stars"), 0.5f);
  ASSERT_TRUE(tickUntil([this] { return !animating(); }, 120));
  EXPECT_FLOAT_EQ(scaleOf(std::string(kBadge) + "/Glow"), 1.0f);
  EXPECT_FLOAT_EQ(scaleOf(std::string(kBadge) + "/Stars"), 1.0f);
  EXPECT_TRUE(named(std::string(kBadge) + "/Stars").active_in_hierarchy());
}

TEST_F(LevelUpFeedbackTest, TheDebugNetworksNativeAdIsTheTestCard) {
  startGame();
  KavoGames::ad::AdConfig record;
  record.adID = "debug";
  record.enableNative = true;
  KavoGames::ad::AdManager::Instance()->InitAd({record}, std::make_shared<const GameConfig>());
  controller().showUpgrade(2);
  ASSERT_TRUE(controller().testAdCard);
  EXPECT_TRUE(controller().testAdCard->active_in_hierarchy());
  controller().continueGame();
  tick(60);
  EXPECT_FALSE(controller().nativeAd->active_in_hierarchy()) << "the frame goes with the panel";
}

}  // namespace
