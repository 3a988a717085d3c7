/*
 * Drives an InputField through simulated taps, typed text and edit keys, and checks its text,
 * focus and notifications. Input is queued with feed_text and feed_key and reaches the field when
 * frame() runs, so the tests check typed results only after a frame. The fixture records both
 * callbacks in journals, which the tests compare as whole sequences.
 */
#include "engine/ui/input_field.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui_scene.h"

namespace {

using engine::EditKey;

// Members are initialised in the order declared, before the constructor body: box must exist
// before field and shown are made from it. The scene belongs to the base class and so outlives the
// journals, which is why the destructor clears it by hand.
class InputFieldTest : public ui_test::UiScene {
 protected:
  InputFieldTest() {
    field.set_text_component(&shown.add_component<engine::Text>());
    field.on_value_changed().add([this](const std::string& text) { changes.push_back(text); });
    field.on_end_edit().add([this](const std::string& text) { ended.push_back(text); });
  }
  // A field still focused ends its edit when the scene goes: while the journals still exist.
  ~InputFieldTest() override { scene.clear(); }

  engine::GameObject& box = panel("field", {0, 0}, {600, 100});
  engine::InputField& field = box.add_component<engine::InputField>();
  engine::GameObject& shown = widget("text", {0, 0}, {580, 90}, &box);
  std::vector<std::string> changes;
  std::vector<std::string> ended;
};

TEST_F(InputFieldTest, TypesAsciiAndChineseAndBackspaceRemovesWholeCharacters) {
  engine::Input::feed_text("ab");
  frame();
  EXPECT_EQ(field.text(), "") << "not focused yet";

  // The text fed before this tap is gone for good: the next "ab" gives "ab", not "abab".
  tap({0, 0});
  ASSERT_TRUE(field.focused());
  engine::Input::feed_text("ab");
  frame();
  engine::Input::feed_text("中文");
  frame();
  EXPECT_EQ(field.text(), "ab中文");
  engine::Input::feed_key(EditKey::Backspace);
  frame();
  EXPECT_EQ(field.text(), "ab中");
  EXPECT_EQ(shown.get_component<engine::Text>()->text(), "ab中");
  // Three characters remain, so the fourth Backspace meets an empty field and adds no entry to
  // changes. The other three each add one, although all are handled in a single frame.
  for (int i = 0; i < 4; ++i) engine::Input::feed_key(EditKey::Backspace);
  frame();
  EXPECT_EQ(field.text(), "");
  EXPECT_EQ(changes, (std::vector<std::string>{"ab", "ab中文", "ab中", "ab", "a", ""}));
}

TEST_F(InputFieldTest, EditsApplyInTheOrderTyped) {
  // Everything below is handled in one frame. In typed order "x" is erased first, leaving "y<b>";
  // joining the text before applying the key would give "xy<b".
  field.focus();
  engine::Input::feed_text("x");
  engine::Input::feed_key(EditKey::Backspace);
  engine::Input::feed_text("y<b>\t\x01\xff");  // markup is text; control characters and broken UTF-8 go
  frame();
  EXPECT_EQ(field.text(), "y<b>");
  EXPECT_EQ(shown.get_component<engine::Text>()->runs().at(0).text, "y<b>");
}

TEST_F(InputFieldTest, CharacterLimitCountsCharactersNotBytes) {
  field.set_character_limit(3);
  field.focus();
  // Eight bytes but four characters: the first three take 1 + 3 + 3 = 7 bytes, and the last "b" is
  // dropped.
  engine::Input::feed_text("a红包b");
  frame();
  EXPECT_EQ(field.text(), "a红包");
  field.set_text("12345678910");
  EXPECT_EQ(field.text(), "123");
  // Lowering the limit cuts text that is already there, without waiting for a frame.
  field.set_character_limit(2);
  EXPECT_EQ(field.text(), "12");
}

TEST_F(InputFieldTest, EnterOrAPressElsewhereEndsTheEdit) {
  tap({0, 0});
  engine::Input::feed_text("name");
  engine::Input::feed_key(EditKey::Enter);
  // Typed after Enter in the same frame, so it finds the field no longer focused and is dropped.
  engine::Input::feed_text("lost");
  frame();
  EXPECT_FALSE(field.focused());
  EXPECT_EQ(ended, (std::vector<std::string>{"name"}));

  tap({0, 0});
  EXPECT_TRUE(field.focused());
  // The field reaches only 50 units above the centre, so this press lands outside it. The edit is
  // announced again although the text did not change.
  tap({0, 800});
  EXPECT_FALSE(field.focused());
  EXPECT_EQ(ended, (std::vector<std::string>{"name", "name"}));
}

TEST_F(InputFieldTest, OnlyOneFieldIsFocusedAndHiddenOrLockedFieldsTakeNoText) {
  engine::GameObject& other_box = panel("other", {0, 300}, {600, 100});
  auto& other = other_box.add_component<engine::InputField>();
  tap({0, 0});
  tap({0, 300});
  EXPECT_FALSE(field.focused());
  EXPECT_TRUE(other.focused());

  other.set_interactable(false);
  engine::Input::feed_text("z");
  frame();
  EXPECT_EQ(other.text(), "");
  // Focus goes at once, with no frame in between.
  other_box.set_active(false);
  EXPECT_FALSE(other.focused()) << "hiding a field ends its edit";
}

}  // namespace
