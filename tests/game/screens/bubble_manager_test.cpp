/*
 * Checks the rising tip bubble in a bare scene: where it starts and ends on a 1080x1920 screen,
 * how long it stays, and that a newer manager takes over the static Instance. SetUp builds one
 * bubble and ticks once, so a test begins after its first frame, and time then moves on through
 * bare.run.
 */
#include "game/screens/bubble_manager.h"

#include <gtest/gtest.h>

#include "engine/render/screen.h"
#include "game/ui_test_support.h"

namespace {

class BubbleManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Screen::set_size({1080, 1920});
    bubble = &makeBubble();
    bare.tick();
  }

  kavo::BubbleManager& makeBubble() {
    engine::GameObject& bg = bare.scene.create("TipsBG");
    auto& manager = bg.add_component<kavo::BubbleManager>();
    manager.tipsBG = &bg.add_component<engine::Image>();
    manager.tipsText = &bare.scene.create("TipsText", &bg.transform()).add_component<engine::Text>();
    return manager;
  }

  ui_test::LanguageScope chinese{"zh-Hans"};
  ui_test::BareScene bare;
  kavo::BubbleManager* bubble = nullptr;
};

TEST_F(BubbleManagerTest, TheBubbleRisesForTwoSecondsAndHides) {
  EXPECT_FALSE(bubble->tipsBG->enabled()) << "hidden on creation";
  EXPECT_FALSE(bubble->tipsText->game_object().active_self());
  bubble->ShowNoEnoughMoney();
  EXPECT_EQ(bubble->tipsText->text(), "金币不足");
  EXPECT_TRUE(bubble->tipsBG->enabled());
  EXPECT_TRUE(bubble->tipsText->game_object().active_self());
  // The heights follow from the 1920 set in SetUp: -1920 / 5 = -384 here, 1920 / 4 = 480 at the
  // end.
  EXPECT_FLOAT_EQ(bubble->tipsBG->transform().local_position().y, -384.0f) << "a fifth of the screen below";
  bare.run(1.0);
  bubble->ShowTips("again");
  EXPECT_FLOAT_EQ(bubble->tipsBG->transform().local_position().y, -384.0f) << "a new bubble starts over";
  // This is 2.5 s after the first bubble but 1.5 s after the second, so the first one's two
  // seconds have run out.
  bare.run(1.5);
  EXPECT_TRUE(bubble->tipsBG->enabled()) << "the first bubble's end does not hide the second";
  bare.run(0.55);
  EXPECT_FLOAT_EQ(bubble->tipsBG->transform().local_position().y, 480.0f) << "a quarter of the screen above";
  EXPECT_FALSE(bubble->tipsBG->enabled());
  EXPECT_FALSE(bubble->tipsText->game_object().active_self());
}

TEST_F(BubbleManagerTest, ANewerBubbleRemovesTheOlderOne) {
  engine::GameObject& older = bubble->game_object();
  // No tick follows, so the takeover has to happen while the new component is being added.
  kavo::BubbleManager& newer = makeBubble();
  EXPECT_TRUE(older.destroying());
  EXPECT_EQ(kavo::BubbleManager::Instance.get(), &newer);
}

}  // namespace
