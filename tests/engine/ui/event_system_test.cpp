/*
 * Checks how pointer events are handed to two buttons placed apart, with a click counter for each,
 * when events share a frame, the system is disabled or a pressed button disappears.
 */
#include "engine/ui/event_system.h"

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "ui_scene.h"

namespace {

using engine::PointerAction;

class EventSystemTest : public ui_test::UiScene {
 protected:
  EventSystemTest() {
    left.on_click().add([this] { ++left_clicks; });
    right.on_click().add([this] { ++right_clicks; });
  }

  engine::Button& left = panel("left", {-200, 0}, {100, 100}).add_component<engine::Button>();
  engine::Button& right = panel("right", {200, 0}, {100, 100}).add_component<engine::Button>();
  int left_clicks = 0;
  int right_clicks = 0;
};

TEST_F(EventSystemTest, UpThenDownInOneFrameClicksThenPressesAgain) {
  pointer(PointerAction::Down, {-200, 0});
  // The press came in an earlier frame. The release must click before the new press is handled, or
  // the button would not end up pressed.
  engine::Input::feed({PointerAction::Up, at({-200, 0})});
  engine::Input::feed({PointerAction::Down, at({-200, 0})});
  frame();
  EXPECT_EQ(left_clicks, 1);
  EXPECT_TRUE(left.pressed());
}

TEST_F(EventSystemTest, DisabledSystemHandsNothingOut) {
  scene.find_object_of_type<engine::EventSystem>()->set_enabled(false);
  tap({-200, 0});
  EXPECT_EQ(left_clicks, 0);
}

TEST_F(EventSystemTest, ButtonDestroyedWhilePressedIsForgotten) {
  pointer(PointerAction::Down, {200, 0});
  scene.destroy(right.game_object());
  frame();
  // The release lands where the destroyed button was; the tap on the other button then shows that
  // the system still works.
  pointer(PointerAction::Up, {200, 0});
  EXPECT_EQ(right_clicks, 0);
  tap({-200, 0});
  EXPECT_EQ(left_clicks, 1);
}

}  // namespace
