/*
 * Checks the number labels of the balls and the combo banner that TextManager looks after. Labels
 * are made for a ball, looked up by it, resized and rewritten on a merge, and removed on request.
 * The banner is timed by counting frames of 1/60 s. The last test builds its own bare scenes,
 * since the pictures are chosen by the system language when the manager is made.
 */
#include "game/text_manager.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/resources/resources.h"
#include "engine/ui/rect_layout.h"
#include "play_fixture.h"
#include "ui_test_support.h"

namespace {

using play_test::PlayFixture;

class TextManagerTest : public PlayFixture {
 protected:
  // The base set-up comes first, as the controller is made on top of what it prepares.
  void SetUp() override {
    PlayFixture::SetUp();
    makeController();
  }
  [[nodiscard]] glm::vec2 labelSize(const engine::GameObject& ball) const {
    return labels->labelOf(ball)->get_component<engine::RectLayout>()->size();
  }
};

TEST_F(TextManagerTest, LabelIsSizedFromTheBallsScaleAndTaggedText) {
  struct Case {
    glm::vec3 scale;
    glm::vec2 size;
  };
  // A label is 100 units for each unit of the ball's scale, x and y apart: 1.2 by 0.8 gives 120 by
  // 80. The z scale has no part in it.
  for (const Case c : {Case{glm::vec3(0.5f), {50.0f, 50.0f}}, Case{{1.2f, 0.8f, 1.0f}, {120.0f, 80.0f}}}) {
    engine::GameObject& ball = scene.create("Ball");
    ball.transform().set_local_scale(c.scale);
    labels->generateText(64, ball);
    ASSERT_NE(labels->labelOf(ball), nullptr);
    EXPECT_NEAR(glm::distance(labelSize(ball), c.size), 0.0f, 1e-3f) << "scale " << c.scale.x;
    EXPECT_EQ(labelText(ball), "64");
    EXPECT_EQ(labels->labelOf(ball)->tag(), "text");
    EXPECT_EQ(labels->labelOf(ball)->transform().parent(), &labels->transform())
        << "under the manager's node";
  }
}

TEST_F(TextManagerTest, MergeShowsTheNewNumberAndGrowsTheLabel) {
  // Two equal balls make their sum: 4 + 4 shows as "8", and 2048 + 2048 = 4096 is shortened to
  // "4K".
  for (const auto& [num, text] : {std::pair<std::int64_t, const char*>{4, "8"}, {2048, "4K"}}) {
    Ball& a = placeBall(num, glm::vec3(-1.0f, 0.5f, 2.0f));
    Ball& b = placeBall(num, glm::vec3(1.0f, 0.5f, 2.0f));
    const glm::vec2 before = labelSize(b.game_object());
    merge(a, b);
    EXPECT_EQ(labelText(b.game_object()), text);
    const glm::vec3 scale = b.transform().local_scale();
    EXPECT_EQ(labelSize(b.game_object()), glm::vec2(100.0f * scale.x, 100.0f * scale.y)) << text;
    // Growth is asked of the small pair alone; the 2048 pair is held only to the 100-per-unit rule
    // above.
    if (num == 4) {
      EXPECT_GT(labelSize(b.game_object()).x, before.x) << "grows with the new scale";
    }
    b.Merge();
    tick(30);
  }
}

TEST_F(TextManagerTest, DestroyingRemovesTheLabelAndLeavesBallsWithoutOneAlone) {
  engine::GameObject& ball = scene.create("Ball");
  engine::GameObject& bare = scene.create("Universal");
  labels->generateText(8, ball);
  // Held as a Ref so that it can be tested after the label is destroyed.
  engine::Ref<engine::GameObject> label = labels->labelOf(ball);
  // A ball that never had a label must be accepted without touching the label of another.
  labels->destoryText(bare);
  labels->destoryText(ball);
  labels->destoryText(ball);  // again: nothing left to do
  tick();
  EXPECT_FALSE(label);
  // The entry must go along with the label, or the dictionary would keep a key for a ball that has
  // none.
  EXPECT_TRUE(labels->TextDictionary.empty());
}

TEST_F(TextManagerTest, ComboPictureIsCappedAtNineAndShownHalfASecond) {
  // A combo of 12 shows picture 9, the last of the ten that are numbered from 0.
  for (const auto& [num, picture] : {std::pair{2, 2}, {9, 9}, {12, 9}}) {
    labels->generateComboText(num);
    EXPECT_EQ(comboPicture(), picture) << "combo " << num;
    EXPECT_TRUE(labels->combo->active_self());
    // 29 frames are about 0.483 s and the two after them make 31, about 0.517 s, so the end at 0.5
    // s lies between the two checks.
    tick(29);
    EXPECT_TRUE(labels->combo->active_self()) << "still shown before 0.5 s";
    tick(2);
    EXPECT_FALSE(labels->combo->active_self()) << "hidden after 0.5 s";
  }
}

TEST_F(TextManagerTest, ANewComboChangesThePictureAndTheFirstEndHidesTheBanner) {
  labels->generateComboText(2);
  tick(15);
  labels->generateComboText(3);
  EXPECT_EQ(comboPicture(), 3);
  // 15 + 16 = 31 frames since the first combo but only 16, about 0.27 s, since the second: the
  // second does not start the time again.
  tick(16);
  EXPECT_FALSE(labels->combo->active_self()) << "the first announcement's end hides it";
}

TEST(TextManagerPicturesTest, TheComboPicturesAreThoseOfTheSystemLanguage) {
  const engine::Resources resources{{}};
  const auto pictures = [&](const char* language) {
    // Comes before the scene, so the language holds while the manager picks its pictures and is
    // put back when the lambda returns.
    const ui_test::LanguageScope scope{language};
    ui_test::BareScene bare;
    engine::GameObject& canvas = bare.scene.create("Canvas");
    canvas.add_component<engine::RectLayout>();
    const std::array<std::string, 10> images = make_text_manager(bare.scene, canvas).Images;
    for (const std::string& picture : images)
      EXPECT_TRUE(resources.find_picture(picture)) << language << " " << picture;
    return images;
  };
  const std::array<std::string, 10> chinese = pictures("zh-Hans");
  EXPECT_EQ(chinese[2], "UI/Combo/combo2");
  // French stands for a language without pictures of its own: like English, it must share none
  // with the Chinese set, slot by slot.
  for (const char* other : {"en", "fr"}) {
    const std::array<std::string, 10> english = pictures(other);
    for (std::size_t n = 0; n < english.size(); ++n)
      EXPECT_NE(english[n], chinese[n]) << other << ": a picture with Chinese words, " << n;
  }
}

}  // namespace
