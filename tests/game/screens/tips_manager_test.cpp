/*
 * Drives one toast, wired by hand in a bare scene, through its fade, its refusal of a second tip
 * while one is up, and the height of its box. Time moves only through bare.run() and bare.tick(),
 * in frames of 1/60 s, so what a check sees depends on the seconds run earlier in the same test.
 */
#include "game/screens/tips_manager.h"

#include <gtest/gtest.h>

#include "engine/ui/rect_layout.h"
#include "game/ui_test_support.h"

namespace {

class TipsManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::GameObject& box = bare.scene.create("TipsFather");
    layout = &box.add_component<engine::RectLayout>();
    layout->set_size_delta({TipsManager::kBoxWidth, 100.0f});
    father = &box.add_component<engine::Image>();
    tips = &bare.scene.create("Tips", &box.transform()).add_component<engine::Text>();
    tips->set_font_size(40.0f);
    // Starts hidden, so the first test's active check proves that ShowTips turned it on.
    box.set_active(false);
    toast = &bare.scene.create("TipsManager").add_component<TipsManager>();
    toast->_tips = tips;
    toast->_tipsFather = father;
  }

  ui_test::BareScene bare;
  engine::RectLayout* layout = nullptr;
  engine::Image* father = nullptr;
  engine::Text* tips = nullptr;
  TipsManager* toast = nullptr;
};

TEST_F(TipsManagerTest, ATipFadesInStaysReadableAndGoesAfterAboutOnePointThreeSeconds) {
  toast->ShowTips("网络不给力");
  EXPECT_TRUE(father->game_object().active_self());
  EXPECT_EQ(tips->text(), "网络不给力");
  EXPECT_FLOAT_EQ(tips->color().a, 0.0f);
  bare.run(0.5);
  EXPECT_NEAR(father->color().a, 0.8f, 1e-3f);
  EXPECT_NEAR(tips->color().a, 1.0f, 1e-3f);
  bare.run(0.9);
  EXPECT_FALSE(father->game_object().active_self());
  EXPECT_FLOAT_EQ(tips->color().a, 0.0f);
  EXPECT_FALSE(toast->_tipIsPlaying);
}

TEST_F(TipsManagerTest, ASecondTipWithinOnePointThreeSecondsIsDropped) {
  toast->ShowTips("first");
  bare.run(1.0);
  toast->ShowTips("second");
  EXPECT_EQ(tips->text(), "first");
  // 1.5 s after the first tip the toast is free again: the dropped tip neither queued nor
  // prolonged the first.
  bare.run(0.5);
  toast->ShowTips("third");
  EXPECT_EQ(tips->text(), "third") << "once the first tip is gone the next one shows";
}

TEST_F(TipsManagerTest, TheBoxIsTwiceAsHighForATextWiderThanIt) {
  struct Case {
    float width;
    float font;
    std::size_t characters;
    float height;
  };
  // The text's width is taken as characters times font size: 22 * 40 = 880 and 20 * 45 = 900 still
  // fit in 900, while 23 * 40 = 920 doubles the height. 200 characters get no more than that; only
  // a font wider than the box itself gives 400.
  const Case cases[] = {
      {900.0f, 40.0f, 10, 100.0f}, {900.0f, 40.0f, 22, 100.0f}, {900.0f, 45.0f, 20, 100.0f},
      {900.0f, 40.0f, 23, 200.0f}, {900.0f, 40.0f, 200, 200.0f}, {900.0f, 1000.0f, 10, 400.0f},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TipsManager::tipsHeight(c.width, c.font, c.characters), c.height)
        << c.characters << " characters of size " << c.font << " in " << c.width;

  toast->ShowTips("这是一条很长很长的提示文字，它比提示框还要宽一些呢");
  EXPECT_EQ(layout->size(), glm::vec2(TipsManager::kBoxWidth, 200.0f));
  // Lets the long tip go, or the short one would be dropped and the box would keep its height of
  // 200.
  bare.run(1.5);
  toast->ShowTips("短提示");
  EXPECT_EQ(layout->size(), glm::vec2(TipsManager::kBoxWidth, 100.0f));
}

TEST_F(TipsManagerTest, ASecondTipsManagerRemovesItself) {
  engine::GameObject& other = bare.scene.create("Other");
  other.add_component<TipsManager>();
  bare.tick();
  EXPECT_EQ(TipsManager::Instance.get(), toast);
  EXPECT_EQ(other.get_component<TipsManager>(), nullptr);
}

}  // namespace
