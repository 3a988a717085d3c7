/*
 * Checks the text format of scripted input and its delivery to the engine. A script is parsed from
 * a stream into events sorted by frame, with unusable lines dropped instead of failing the whole
 * script. Playing it takes two calls per frame: feed hands over that frame's events, then
 * begin_frame makes them visible to the queries. The engine's input is shared static state, so
 * tests that play a script reset it first.
 */
#include "app/input_script.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <variant>
#include <vector>

namespace {

// Three lines survive. Those dropped have an unknown action, a frame that is not a number, one
// coordinate too few and one too many. Frame 5 is written last of the three but must come first.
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
  // std::get throws if the event holds another kind, so this line checks the kind as well as the
  // action.
  EXPECT_EQ(std::get<engine::PointerEvent>(script.events()[1].event).action, engine::PointerAction::Down);
  EXPECT_FLOAT_EQ(std::get<engine::PointerEvent>(script.events()[2].event).position.x, 560.5f);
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
  // Frame 3 has both a move and a release; the position read afterwards must be the later one, 120
  // 220.
  script.feed(3);
  engine::Input::begin_frame();
  EXPECT_TRUE(engine::Input::pointer_up());
  EXPECT_FALSE(engine::Input::pointer_held());
  EXPECT_EQ(engine::Input::pointer_position(), glm::vec2(120.0f, 220.0f));
}

TEST(InputScriptTest, TextRunsToTheLineEndAndKeysAreNamed) {
  // After "text" the rest of the line is typed, including a # and what follows, but without the
  // carriage return; after "key" a # starts a comment. The empty text, the unlisted key, the
  // doubled key and the control character are dropped.
  std::istringstream text(
      "4 text 张三 # is typed too\r\n"
      "4 key Backspace\n"
      "5 key Enter   # a comment\n"
      "6 text\n"
      "7 key Escape\n"
      "8 key Enter Enter\n"
      "9 text \x01\n");
  const InputScript script = InputScript::parse(text);
  ASSERT_EQ(script.events().size(), 3u);
  EXPECT_EQ(std::get<std::string>(script.events()[0].event), "张三 # is typed too");
  EXPECT_EQ(std::get<engine::EditKey>(script.events()[1].event), engine::EditKey::Backspace);
  EXPECT_EQ(std::get<engine::EditKey>(script.events()[2].event), engine::EditKey::Enter);
}

// Text and keys must stay in one sequence: typed in this order they leave "a中", whereas Backspace
// after both texts would leave "ab".
TEST(InputScriptTest, FeedsTextAndKeysInTheirOrder) {
  std::istringstream text("1 text ab\n1 key Backspace\n1 text 中\n");
  InputScript script = InputScript::parse(text);
  engine::Input::reset();
  script.feed(1);
  engine::Input::begin_frame();
  const std::vector<engine::TextEdit> expected{std::string("ab"), engine::EditKey::Backspace, std::string("中")};
  EXPECT_EQ(engine::Input::text_edits(), expected);
}

}  // namespace
