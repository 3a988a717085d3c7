/*
 * Checks how a RectLayout turns anchors, pivot, offset, size and scale into a rectangle on screen,
 * and that the result stays right when something above it changes. Widgets hang below the
 * fixture's canvas, which measures 1080 by 1920 until a test resizes the screen. Expected
 * rectangles are worked out by hand from the parent's rectangle. Several tests read a value,
 * change an ancestor and read again, since a size kept from the first read must not survive the
 * change.
 */
#include "engine/ui/rect_layout.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ui_scene.h"

namespace {

using ui_test::UiScene;

::testing::AssertionResult rect_is(const engine::Rect2D& got, glm::vec2 min, glm::vec2 max) {
  // A thousandth of a pixel absorbs float rounding from the scale and anchor arithmetic.
  const float tolerance = 1e-3f;
  if (glm::all(glm::lessThan(glm::abs(got.min - min), glm::vec2(tolerance))) &&
      glm::all(glm::lessThan(glm::abs(got.max - max), glm::vec2(tolerance))))
    return ::testing::AssertionSuccess();
  // Reports both rectangles, since a bare false would not show which edge is off.
  return ::testing::AssertionFailure()
         << "rect (" << got.min.x << ", " << got.min.y << ")-(" << got.max.x << ", " << got.max.y
         << "), expected (" << min.x << ", " << min.y << ")-(" << max.x << ", " << max.y << ")";
}

// The size is the anchor span times the parent's size, plus size_delta. The pivot point lies at
// the pivot's fraction of that span, moved by anchored, and scale grows the rect about that point.
// For "stretched, moved" the span is 1080 by 960 and the pivot point (540 + 20, 480 + 10) = (560,
// 490), so the rect runs from (20, 10) to (1100, 970).
struct LayoutCase {
  const char* name;
  glm::vec2 anchor_min, anchor_max, pivot, anchored, size_delta;
  float scale;
  glm::vec2 min, max;  // expected screen rect on the 1080x1920 canvas
};

using RectLayoutTest = UiScene;

TEST_F(RectLayoutTest, AnchorsPivotAndScalePlaceTheRect) {
  // A negative size_delta on stretched anchors acts as a margin: 1080 - 100 = 980 wide, centred,
  // leaves 50 at each side. In "doubled about a top pivot" the pivot point is (540, 1820) and the
  // 200 by 200 result hangs below it, so its top edge stays at 1820.
  const std::vector<LayoutCase> cases = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, 1, {490, 910}, {590, 1010}},
      {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, 1, {10, 20}, {110, 70}},
      {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {200, 100}, 1, {870, 1810}, {1070, 1910}},
      {"pivot off the anchor", {1, 0}, {1, 0}, {0, 0}, {-100, 0}, {50, 50}, 1, {980, 0}, {1030, 50}},
      {"stretched with margins",
       {0, 0},
       {1, 1},
       {0.5f, 0.5f},
       {0, 0},
       {-100, -200},
       1,
       {50, 100},
       {1030, 1820}},
      {"bar along the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 150}, 1, {0, 1770}, {1080, 1920}},
      {"stretched, moved", {0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {20, 10}, {0, 0}, 1, {20, 10}, {1100, 970}},
      {"doubled about a corner pivot",
       {0, 0},
       {0, 0},
       {0, 0},
       {100, 100},
       {50, 50},
       2,
       {100, 100},
       {200, 200}},
      {"halved about the centre",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {200, 200},
       0.5f,
       {490, 910},
       {590, 1010}},
      {"doubled about a top pivot",
       {0.5f, 1},
       {0.5f, 1},
       {0.5f, 1},
       {0, -100},
       {100, 100},
       2,
       {440, 1620},
       {640, 1820}},
      {"scaled to nothing",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {100, 100},
       0,
       {540, 960},
       {540, 960}},
  };
  for (const LayoutCase& c : cases) {
    engine::GameObject& object = scene.create(c.name, &canvas_object.transform());
    auto& layout = object.add_component<engine::RectLayout>();
    layout.set_anchors(c.anchor_min, c.anchor_max);
    layout.set_pivot(c.pivot);
    layout.set_size_delta(c.size_delta);
    layout.set_anchored_position(c.anchored);
    object.transform().set_local_scale(glm::vec3(c.scale));
    EXPECT_TRUE(rect_is(layout.screen_rect(), c.min, c.max)) << c.name;
    // Scale must leave the anchored position alone, even when it is 0 and the rect shrinks to a
    // point.
    EXPECT_EQ(layout.anchored_position(), c.anchored) << c.name;
  }
}

// The child's offset and size are in the parent's units, so the parent's scale multiplies both.
// Half of 200 units is 100, which covers 200 pixels on screen.
TEST_F(RectLayoutTest, ChildrenLayOutInsideTheScaledParent) {
  engine::GameObject& parent = widget("parent", {0, 0}, {200, 100});
  parent.transform().set_local_scale(glm::vec3(2.0f));
  auto& child = layout_of(widget("child", {0, 0}, {0, 0}, &parent));
  child.set_anchors({0.5f, 0.0f}, {1.0f, 1.0f});  // the right half of the parent
  child.set_pivot({0.0f, 0.0f});
  child.set_anchored_position({10.0f, 0.0f});
  // Parent on screen: (340, 860)-(740, 1060); the child starts 10 units (20 px) right of its centre.
  EXPECT_TRUE(rect_is(child.screen_rect(), {560, 860}, {760, 1060}));
}

TEST_F(RectLayoutTest, AnchoredChildFollowsWhenTheParentChangesSize) {
  engine::GameObject& parent = widget("parent", {0, 0}, {200, 200});
  auto& corner = layout_of(widget("corner", {0, 0}, {20, 20}, &parent));
  corner.set_anchors({1, 1}, {1, 1});
  corner.set_pivot({1, 1});
  corner.set_anchored_position({-5, -5});
  ASSERT_TRUE(rect_is(corner.screen_rect(), {615, 1035}, {635, 1055}));

  // The parent now spans (340, 810) to (740, 1110). Its corner moved by (100, 50), and the child
  // moves by the same amount with its offset of -5 unchanged.
  parent.get_component<engine::RectLayout>()->set_size_delta({400, 300});
  EXPECT_TRUE(rect_is(corner.screen_rect(), {715, 1085}, {735, 1105}));
  EXPECT_EQ(corner.anchored_position(), glm::vec2(-5, -5));
}

TEST_F(RectLayoutTest, ScreenCornersFollowANewScreenSize) {
  auto& corner = layout_of(widget("corner", {0, 0}, {100, 100}));
  corner.set_anchors({1, 0}, {1, 0});
  corner.set_pivot({1, 0});
  corner.set_anchored_position({0, 0});
  // The canvas follows the screen one unit to a pixel here, so the widget keeps its 100 by 100
  // size and only its corner moves to x = 720.
  engine::Screen::set_size({720, 1280});
  EXPECT_TRUE(rect_is(corner.screen_rect(), {620, 0}, {720, 100}));
}

// Sizes are kept between reads: each change above a rect must reach it, read by read.
TEST_F(RectLayoutTest, KeptSizesFollowEveryChangeAbove) {
  engine::GameObject& parent = widget("parent", {0, 0}, {200, 100});
  auto& fill = layout_of(widget("fill", {0, 0}, {0, 0}, &parent));
  fill.set_anchors({0, 0}, {1, 1});
  engine::GameObject& other = widget("other", {0, 0}, {50, 40});
  auto* canvas = canvas_object.get_component<engine::Canvas>();
  struct Case {
    const char* change;
    std::function<void()> apply;
    glm::vec2 size;
  };
  // The rows build on each other and must run in this order: each one starts from the state the
  // rows above left behind.
  const Case cases[] = {
      {"parent resized",
       [&] {
         layout_of(parent).set_size_delta({300, 200});
       },
       {300, 200}},
      {"parent's anchors stretched",
       [&] {
         // The earlier size_delta of (300, 200) now adds to the full canvas: 1080 + 300 by 1920 +
         // 200.
         layout_of(parent).set_anchors({0, 0}, {1, 1});
       },
       {1380, 2120}},
      {"screen resized",
       [] {
         // The same sum on the smaller canvas: 540 + 300 by 960 + 200.
         engine::Screen::set_size({540, 960});
       },
       {840, 1160}},
      {"canvas scales with the screen",
       [&] {
         // With a reference of 1080 by 1920 the canvas measures that many units again, although
         // the screen stays at 540 by 960. The size returns to 1380 by 2120 because sizes are in
         // canvas units, not pixels.
         canvas->set_reference_resolution({1080, 1920});
         canvas->set_scale_mode(engine::CanvasScaleMode::ScaleWithScreenSize);
       },
       {1380, 2120}},
      {"moved under another parent",
       [&] { fill.transform().set_parent(&other.transform(), false); },
       {50, 40}},
      {"new parent resized",
       [&] {
         // Shows that the fill now follows its new parent, not the one it was made under.
         layout_of(other).set_size_delta({70, 60});
       },
       {70, 60}},
  };
  for (const Case& c : cases) {
    static_cast<void>(fill.size());  // read, so that a stale size would be kept
    c.apply();
    EXPECT_EQ(fill.size(), c.size) << c.change;
  }
}

TEST_F(RectLayoutTest, MovingTheTransformMovesTheWidget) {
  auto& layout = layout_of(widget("w", {0, 0}, {100, 100}));
  layout.set_anchors({0, 0}, {0, 0});
  layout.set_anchored_position({100, 100});
  // Moves the widget behind the layout's back: the anchored position must be derived from the
  // transform, not just remembered from its setter.
  layout.transform().set_local_position(layout.transform().local_position() + glm::vec3(0, 50, 0));
  EXPECT_EQ(layout.anchored_position(), glm::vec2(100, 150));
  EXPECT_TRUE(rect_is(layout.screen_rect(), {50, 100}, {150, 200}));
  // World positions of widgets are screen pixels.
  EXPECT_EQ(glm::vec2(layout.transform().position()), glm::vec2(100, 150));
}

TEST_F(RectLayoutTest, SetSizeAccountsForTheAnchorSpan) {
  auto& layout = layout_of(widget("w", {0, 0}, {0, 0}));
  layout.set_anchors({0, 0}, {0.5f, 0});
  layout.set_size({300, 40});
  EXPECT_EQ(layout.size(), glm::vec2(300, 40));
  // The anchors span half the canvas width, 540, so a width of 300 needs a delta of -240.
  // Vertically the anchors coincide, and the delta equals the height.
  EXPECT_EQ(layout.size_delta(), glm::vec2(300 - 540, 40));
}

}  // namespace
