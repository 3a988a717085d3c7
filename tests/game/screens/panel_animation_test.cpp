/*
 * Tests named animation clips on a panel, where one track fades the panel through its CanvasGroup
 * and another scales a node found by its path. The fixture builds Panel/Card/Badge and registers
 * the clips "Show" and "Hide". The tests play a clip, let scene time pass and read alpha and scale
 * back.
 */
#include "game/screens/panel_animation.h"

#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "game/ui_test_support.h"
#include "support/log_capture.h"

namespace {

class PanelAnimationTest : public ::testing::Test, protected ui_test::BareScene {
 protected:
  void SetUp() override {
    animation = &panel.add_component<PanelAnimation>();
    // The fade runs from 0 to 0.2 s; the badge waits 0.3 s and then grows for 0.2 s. The clip's
    // length is its latest track end, 0.3 + 0.2 = 0.5 s.
    animation->add_clip("Show", {{{"", PanelProperty::Alpha, 0.0f, 1.0f, 0.0f, 0.2f, engine::Ease::Linear},
                                  {"Card/Badge", PanelProperty::Scale, 0.0f, 1.0f, 0.3f, 0.2f, engine::Ease::OutBack}}});
    animation->add_clip("Hide", {{{"Card/Badge", PanelProperty::Scale, 1.0f, 0.0f, 0.0f, 0.4f, engine::Ease::InBack}}});
  }
  [[nodiscard]] float alpha() const { return panel.get_component<engine::CanvasGroup>()->alpha(); }
  [[nodiscard]] float badgeScale() const { return badge.transform().local_scale().x; }

  // Each node is parented to the one before it, so these three must keep this order.
  engine::GameObject& panel = scene.create("Panel");
  engine::GameObject& card = scene.create("Card", &panel.transform());
  engine::GameObject& badge = scene.create("Badge", &card.transform());
  PanelAnimation* animation = nullptr;
};

TEST_F(PanelAnimationTest, AClipStartsFromItsStartValuesAndEndsAtItsEndValues) {
  ASSERT_TRUE(animation->Play("Show"));
  EXPECT_EQ(animation->current(), "Show");
  EXPECT_FLOAT_EQ(animation->length("Show"), 0.5f);
  EXPECT_FLOAT_EQ(alpha(), 0.0f);
  EXPECT_FLOAT_EQ(badgeScale(), 0.0f);
  run(0.25);
  EXPECT_FLOAT_EQ(alpha(), 1.0f);
  EXPECT_FLOAT_EQ(badgeScale(), 0.0f) << "the badge waits for its delay";
  run(0.35);
  EXPECT_FLOAT_EQ(badgeScale(), 1.0f);
  EXPECT_FALSE(animation->is_playing());
}

TEST_F(PanelAnimationTest, ANewClipEndsThePlayingOne) {
  ASSERT_TRUE(animation->Play("Show"));
  // At 0.1 s the linear fade is half done. "Hide" has no alpha track, so alpha stays below 1
  // unless "Show" is still running.
  run(0.1);
  ASSERT_TRUE(animation->Play("Hide"));
  run(0.6);
  EXPECT_FLOAT_EQ(badgeScale(), 0.0f) << "the show no longer grows the badge";
  EXPECT_LT(alpha(), 1.0f) << "nor fades the panel in";
}

TEST_F(PanelAnimationTest, UnknownClipsAndNodesAreLogged) {
  const test_support::LogCapture log;
  EXPECT_FALSE(animation->Play("Missing"));
  animation->add_clip("Broken", {{{"Card/Nothing", PanelProperty::Scale, 0.0f, 1.0f, 0.0f, 0.1f, engine::Ease::Linear}}});
  EXPECT_TRUE(animation->Play("Broken"));
  // One error is for the unknown clip and one for the missing node, which does not make Play fail.
  EXPECT_EQ(log.lines(engine::LogType::Error).size(), 2u);
  EXPECT_FLOAT_EQ(animation->length("Missing"), 0.0f);
}

}  // namespace
