/*
 * Sends pointer events to one button and checks when its click actions run. Actions append names
 * to a shared list, so the tests can compare both the number of clicks and the order of actions.
 * Events go through the fixture's input and frame helpers, except where click() is called directly
 * to bypass the pointer.
 */
#include "engine/ui/button.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ui/canvas_group.h"
#include "ui_scene.h"

namespace {

using engine::PointerAction;

class ButtonTest : public ui_test::UiScene {
 protected:
  // The body runs after the members below are initialised, so it can already use the button; the
  // object must stay declared before the button added to it.
  ButtonTest() {
    button.on_click().add([this] { clicks.push_back("first"); });
  }

  engine::GameObject& object = panel("button", {0, 0}, {200, 100});
  engine::Button& button = object.add_component<engine::Button>();
  std::vector<std::string> clicks;
};

TEST_F(ButtonTest, ActionsRunInTheOrderAddedAndCanBeRemoved) {
  const engine::ActionId second = button.on_click().add([this] { clicks.push_back("second"); });
  // Placed between two good actions, so the third entry proves that the list goes on after an
  // exception.
  button.on_click().add([] { throw std::runtime_error("a faulty action"); });
  button.on_click().add([this] { clicks.push_back("third"); });
  tap({0, 0});
  EXPECT_EQ(clicks, (std::vector<std::string>{"first", "second", "third"}))
      << "a throwing action stops no other";

  clicks.clear();
  EXPECT_TRUE(button.on_click().remove(second));
  EXPECT_FALSE(button.on_click().remove(second));
  tap({0, 0});
  EXPECT_EQ(clicks, (std::vector<std::string>{"first", "third"}));
}

TEST_F(ButtonTest, PressedOnDownClickedOnUpOverTheSameButton) {
  pointer(PointerAction::Down, {0, 0});
  EXPECT_TRUE(button.pressed());
  EXPECT_TRUE(clicks.empty());
  pointer(PointerAction::Up, {0, 0});
  EXPECT_FALSE(button.pressed());
  EXPECT_EQ(clicks.size(), 1u);

  pointer(PointerAction::Down, {0, 0});
  // The button is 200 wide around 0, so x = 500 is well outside it.
  pointer(PointerAction::Move, {500, 0});
  pointer(PointerAction::Up, {500, 0});
  EXPECT_EQ(clicks.size(), 1u) << "released off the button";

  pointer(PointerAction::Down, {500, 0});
  pointer(PointerAction::Up, {0, 0});
  EXPECT_EQ(clicks.size(), 1u) << "pressed elsewhere";

  // Both events are queued before a single frame, so they must be handled one by one; looking only
  // at the pointer's final state would miss the tap.
  engine::Input::feed({PointerAction::Down, at({0, 0})});
  engine::Input::feed({PointerAction::Up, at({0, 0})});
  frame();
  EXPECT_EQ(clicks.size(), 2u) << "a tap within one frame";
}

TEST_F(ButtonTest, IgnoresClicksWhenNotInteractable) {
  engine::GameObject& holder = widget("holder", {0, 0}, {0, 0});
  object.transform().set_parent(&holder.transform(), false);
  auto& group = holder.add_component<engine::CanvasGroup>();

  struct Case {
    const char* name;
    bool button_interactable, group_interactable, group_blocks;
  };
  // Each case turns off one of the three switches and sets the other two on, so nothing carries
  // over from the case before.
  for (const Case& c :
       {Case{"button off", false, true, true}, Case{"group not interactable", true, false, true},
        Case{"group lets the pointer through", true, true, false}}) {
    button.set_interactable(c.button_interactable);
    group.set_interactable(c.group_interactable);
    group.set_blocks_raycasts(c.group_blocks);
    tap({0, 0});
    EXPECT_TRUE(clicks.empty()) << c.name;
  }
  group.set_interactable(true);
  group.set_blocks_raycasts(true);
  button.set_interactable(false);
  // The group is open again here, so only the button's own switch can hold back this call.
  button.click();
  EXPECT_TRUE(clicks.empty()) << "a click from code obeys the switch too";
  button.set_interactable(true);
  tap({0, 0});
  button.click();
  EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(ButtonTest, AWidgetOnTopTakesTheClickAndAChildGraphicPassesItUp) {
  engine::GameObject& icon = panel("icon", {0, 0}, {50, 50}, &object);
  tap({0, 0});
  EXPECT_EQ(clicks.size(), 1u) << "a hit on the button's child reaches the button";

  // Hides the icon so that the overlay alone decides the result. The overlay is not a child of the
  // button, so its hit is not passed up to it.
  icon.set_active(false);
  panel("overlay", {0, 0}, {1080, 1920});
  tap({0, 0});
  EXPECT_EQ(clicks.size(), 1u) << "the overlay on top takes the pointer";
}

}  // namespace
