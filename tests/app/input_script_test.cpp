#include "app/input_script.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

TEST(InputScriptTest, ParsesLinesAndSkipsBadOnes) {
  std::istringstream text(
      "# aim and shoot\n"
      "10 down 540 300\n"
      "12 move 560.5 420\n"
      "5 up 1 2   # out of order is sorted\n"
      "11 jump 1 2\n"
      "x down 1 2\n"
      "13 up 1\n"
      "14 up 1 2 3\n"
      "\n");
  const InputScript script = InputScript::parse(text);
  ASSERT_EQ(script.events().size(), 3u);
  EXPECT_EQ(script.events()[0].frame, 5);
  EXPECT_EQ(script.events()[1].frame, 10);
  EXPECT_EQ(script.events()[1].event.action, engine::PointerAction::Down);
  EXPECT_FLOAT_EQ(script.events()[2].event.position.x, 560.5f);
}

TEST(InputScriptTest, FeedsEachFrameItsEvents) {
  std::istringstream text("2 down 100 200\n3 move 110 210\n3 up 120 220\n");
  InputScript script = InputScript::parse(text);
  engine::Input::reset();
  script.feed(1);
  engine::Input::begin_frame();
  EXPECT_FALSE(engine::Input::pointer_held());
  script.feed(2);
  engine::Input::begin_frame();
  EXPECT_TRUE(engine::Input::pointer_down());
  EXPECT_TRUE(engine::Input::pointer_held());
  script.feed(3);
  engine::Input::begin_frame();
  EXPECT_TRUE(engine::Input::pointer_up());
  EXPECT_FALSE(engine::Input::pointer_held());
  EXPECT_EQ(engine::Input::pointer_position(), glm::vec2(120.0f, 220.0f));
}

}  // namespace
