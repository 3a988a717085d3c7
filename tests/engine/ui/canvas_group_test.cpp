/*
 * Builds a small tree with two nested groups and checks the alpha that reaches the draw list and
 * the switches a widget inherits. A colour's alpha is multiplied by that of the enabled groups
 * above it and of a group on its own object.
 */
#include "engine/ui/canvas_group.h"

#include <gtest/gtest.h>

#include <variant>

#include "engine/render/null_renderer.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_draw.h"
#include "ui_scene.h"

namespace {

using ui_test::UiScene;

class CanvasGroupTest : public UiScene {
 protected:
  // outer (group) > inner (group) > image and text.
  CanvasGroupTest() {
    outer.add_component<engine::CanvasGroup>().set_alpha(0.5f);
    inner.add_component<engine::CanvasGroup>().set_alpha(0.4f);
    image.get_component<engine::Image>()->set_color({1, 1, 1, 0.5f});
    label.add_component<engine::Text>().set_text("<color=#FF0000>red</color> plain");
  }

  [[nodiscard]] engine::DrawList2D draw() { return engine::build_draw_list(scene, measurer); }

  // Declared before the measurer, which is a reference obtained from it. The widgets below
  // likewise follow their parents, since members are initialised in declaration order.
  engine::NullRenderer renderer;
  const engine::TextMeasurer& measurer = renderer.text_measurer();
  engine::GameObject& outer = panel("outer", {0, 0}, {400, 400});
  engine::GameObject& inner = widget("inner", {0, 0}, {300, 300}, &outer);
  engine::GameObject& image = panel("image", {0, 0}, {100, 100}, &inner);
  engine::GameObject& label = widget("label", {0, 0}, {100, 100}, &inner);
};

TEST_F(CanvasGroupTest, NestedGroupsMultiplyIntoEveryColourBelow) {
  const engine::DrawList2D list = draw();
  // The items are outer's image, the inner image and the text, in tree order; the inner group's
  // object draws nothing itself.
  ASSERT_EQ(list.items.size(), 3u);
  EXPECT_FLOAT_EQ(std::get<engine::Quad2D>(list.items[0]).color.a, 0.5f) << "outer's own image";
  EXPECT_FLOAT_EQ(std::get<engine::Quad2D>(list.items[1]).color.a, 0.5f * 0.4f * 0.5f);
  const auto& text = std::get<engine::Text2D>(list.items[2]);
  ASSERT_EQ(text.runs.size(), 2u);
  // Both runs start opaque, so 0.5 * 0.4 leaves 0.2.
  EXPECT_FLOAT_EQ(text.runs[0].style.color.a, 0.2f) << "tagged colour";
  EXPECT_FLOAT_EQ(text.runs[1].style.color.a, 0.2f) << "the text's own colour";
}

TEST_F(CanvasGroupTest, DisabledGroupsCountForNothingAndTransparentOnesDrawNothing) {
  inner.get_component<engine::CanvasGroup>()->set_enabled(false);
  // Without the inner group, 0.5 from outer times the image's own 0.5 gives 0.25.
  EXPECT_FLOAT_EQ(std::get<engine::Quad2D>(draw().items[1]).color.a, 0.25f);

  outer.get_component<engine::CanvasGroup>()->set_alpha(0.0f);
  EXPECT_TRUE(draw().items.empty());
}

TEST_F(CanvasGroupTest, AlphaIsClampedAndSwitchesAreInherited) {
  auto& group = *inner.get_component<engine::CanvasGroup>();
  group.set_alpha(3.0f);
  EXPECT_EQ(group.alpha(), 1.0f);
  outer.get_component<engine::CanvasGroup>()->set_interactable(false);
  const engine::GroupEffect effect = engine::inherited_groups(image);
  EXPECT_FALSE(effect.interactable);
  EXPECT_TRUE(effect.blocks_raycasts);
  // The inner alpha was clamped from 3 to 1, so only outer's 0.5 is left. Switching off
  // interactable on outer leaves blocks_raycasts as it was.
  EXPECT_FLOAT_EQ(effect.alpha, 0.5f);
}

}  // namespace
