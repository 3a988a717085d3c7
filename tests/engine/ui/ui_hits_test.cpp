/*
 * Checks which widgets ui_hits reports at a screen point, topmost first. Panels are stacked around
 * the canvas centre and at() turns an offset from that centre into the point to test. A widget
 * counts when it has an enabled graphic that accepts the pointer, is active, covers the point and
 * is not in a group that lets the pointer through. Later tests change the scene between queries to
 * show that each answer reflects the current state.
 */
#include "engine/ui/ui_hits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "ui_scene.h"

namespace {

using ui_test::UiScene;

std::vector<std::string> names(const std::vector<engine::UiHit>& hits) {
  std::vector<std::string> out;
  for (const engine::UiHit& hit : hits) out.push_back(hit.object->name());
  return out;
}

using UiHitsTest = UiScene;

TEST_F(UiHitsTest, ListsWidgetsUnderThePointerTopFirst) {
  // Widgets made later lie on top, and children lie over their parent. At x = 110 the child spans
  // -50 to 150, the sibling 0 to 200 and the label 70 to 170, so all three are hit along with
  // back, which spans -300 to 300.
  engine::GameObject& back = panel("back", {0, 0}, {600, 600});
  panel("child", {50, 0}, {200, 200}, &back).set_tag("text");
  panel("sibling", {100, 0}, {200, 200});
  panel("elsewhere", {400, 400}, {50, 50});
  panel("inactive", {0, 0}, {600, 600}).set_active(false);
  panel("not a target", {0, 0}, {600, 600}).get_component<engine::Image>()->set_raycast_target(false);
  engine::GameObject& passing = panel("group passes the pointer", {0, 0}, {600, 600});
  passing.add_component<engine::CanvasGroup>().set_blocks_raycasts(false);
  panel("under passing group", {0, 0}, {100, 100}, &passing);
  panel("disabled", {0, 0}, {600, 600}).get_component<engine::Image>()->set_enabled(false);
  // A fully transparent image is still hit: its colour plays no part in the test.
  panel("invisible blocker", {0, 0}, {600, 600}).get_component<engine::Image>()->set_color({1, 1, 1, 0});
  widget("no graphic", {0, 0}, {600, 600});
  widget("label", {120, 0}, {100, 100}).add_component<engine::Text>().set_text("x");

  const std::vector<engine::UiHit> hits = engine::ui_hits(scene, at({110, 0}));
  EXPECT_EQ(names(hits),
            (std::vector<std::string>{"label", "invisible blocker", "sibling", "child", "back"}));
  // Stops the test here if the count is wrong, because the lines below index into hits.
  ASSERT_EQ(hits.size(), 5u);
  EXPECT_EQ(hits[3].tag, "text");
  EXPECT_EQ(hits[4].tag, "Untagged");
  EXPECT_EQ(hits[4].graphic, back.get_component<engine::Image>());

  EXPECT_TRUE(engine::ui_hits(scene, at({-1000, 0})).empty()) << "off every widget";
}

TEST_F(UiHitsTest, HigherSortOrderCanvasIsHitFirst) {
  engine::GameObject& top_canvas = scene.create("TopCanvas");
  top_canvas.add_component<engine::Canvas>().set_sort_order(5);
  // Built by hand because it must hang below the second canvas instead of the fixture's own.
  engine::GameObject& top = scene.create("top", &top_canvas.transform());
  top.add_component<engine::RectLayout>();
  top.add_component<engine::Image>();
  panel("bottom", {0, 0}, {100, 100});  // made later, but on the canvas of order 0

  EXPECT_EQ(names(engine::ui_hits(scene, at({0, 0}))), (std::vector<std::string>{"top", "bottom"}));
  // Below the other canvas's order of 0, so the two results swap places.
  top_canvas.get_component<engine::Canvas>()->set_sort_order(-1);
  EXPECT_EQ(names(engine::ui_hits(scene, at({0, 0}))), (std::vector<std::string>{"bottom", "top"}));
}

// The widget list is kept until the scene changes: every change between two tests must be seen.
TEST_F(UiHitsTest, HitsFollowChangesBetweenTwoTests) {
  engine::GameObject& back = panel("back", {0, 0}, {400, 400});
  // Runs a fresh query at the centre on each call, so each expectation sees the scene as it stands
  // on that line.
  const auto hits = [this] { return names(engine::ui_hits(scene, at({0, 0}))); };
  using Names = std::vector<std::string>;
  EXPECT_EQ(hits(), Names{"back"});
  engine::GameObject& front = panel("front", {0, 0}, {100, 100});
  EXPECT_EQ(hits(), (Names{"front", "back"})) << "a widget added";
  front.set_active(false);
  EXPECT_EQ(hits(), Names{"back"}) << "a widget turned off";
  front.set_active(true);
  front.get_component<engine::Image>()->set_raycast_target(false);
  EXPECT_EQ(hits(), Names{"back"}) << "no longer a raycast target";
  // Back now spans x from 100 to 500 and misses the centre, while front is still not a target, so
  // nothing is left to hit.
  layout_of(back).set_anchored_position({300, 0});
  EXPECT_EQ(hits(), Names{}) << "a widget moved away";
  // Passing false keeps front's local placement instead of its place on screen, so it moves along
  // with back to x = 300 and misses the centre even as a target again.
  front.transform().set_parent(&back.transform(), false);
  front.get_component<engine::Image>()->set_raycast_target(true);
  EXPECT_EQ(hits(), Names{}) << "moved under a parent that is elsewhere";
  layout_of(back).set_anchored_position({0, 0});
  EXPECT_EQ(hits(), (Names{"front", "back"}));
  // The group sits on back but covers its child too, so both vanish.
  back.add_component<engine::CanvasGroup>().set_blocks_raycasts(false);
  EXPECT_EQ(hits(), Names{}) << "a group that lets the pointer through";
}

TEST_F(UiHitsTest, ObjectsBeingDestroyedAndScaledAwayAreMissed) {
  engine::GameObject& doomed = panel("doomed", {0, 0}, {100, 100});
  engine::GameObject& shrunk = panel("shrunk", {0, 0}, {100, 100});
  // No frame runs before the query, so a widget already marked for destruction must be skipped at
  // once. The other panel stays alive but has no area left at scale 0.
  scene.destroy(doomed);
  shrunk.transform().set_local_scale(glm::vec3(0.0f));
  EXPECT_TRUE(engine::ui_hits(scene, at({0, 0})).empty());
}

}  // namespace
