/*
 * Tests the number labels on balls and the combo banner. generateText gives a ball a label under
 * the manager's node, sized to the ball as the main camera sees it; a merge changes its number and
 * size, and destoryText removes it. The fixture projects the ball's diameter itself and uses that
 * as the measure for label and font sizes. The banner tests count ticks to check which picture is
 * up and when it goes away.
 */
#include "game/screens/text_manager.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/render/camera.h"
#include "engine/render/text_layout.h"
#include "engine/resources/resources.h"
#include "engine/ui/rect_layout.h"
#include "game/ball/ball_materials.h"
#include "game/play_fixture.h"
#include "game/ui_test_support.h"

namespace {

using play_test::PlayFixture;

class TextManagerTest : public PlayFixture {
 protected:
  void SetUp() override {
    PlayFixture::SetUp();
    makeController();
  }
  [[nodiscard]] glm::vec2 labelSize(const engine::GameObject& ball) const {
    return labels->labelOf(ball)->get_component<engine::RectLayout>()->size();
  }
  /// The ball's diameter across the main camera's view, in pixels (the labels' node has no canvas).
  [[nodiscard]] float seenDiameter(const engine::GameObject& ball) const {
    const engine::Camera& camera = *engine::Camera::main(scene);
    const glm::vec3 centre = ball.transform().position();
    // The edge point is moved along the camera's right axis, so the radius is measured across the
    // view and not in depth. Half the scale is the radius, as a ball of scale 1 is one unit wide.
    const glm::vec3 edge = centre + camera.transform().right() * (ball.transform().local_scale().x * 0.5f);
    return 2.0f * glm::distance(glm::vec2(camera.world_to_screen_point(edge)),
                                glm::vec2(camera.world_to_screen_point(centre)));
  }
};

TEST_F(TextManagerTest, LabelIsSizedAsTheBallIsSeenAndTaggedText) {
  for (const float scale : {0.5f, 1.2f}) {
    engine::GameObject& ball = scene.create("Ball");
    ball.transform().set_position({0.0f, 0.5f, 2.0f});
    ball.transform().set_local_scale(glm::vec3(scale));
    // The ball is placed and scaled first: no tick follows before the label is measured, so its
    // size has to come from the ball as it stands at this call.
    labels->generateText(64, ball);
    ASSERT_NE(labels->labelOf(ball), nullptr);
    EXPECT_NEAR(labelSize(ball).x, seenDiameter(ball), 1e-2f) << "scale " << scale;
    EXPECT_NEAR(labelSize(ball).y, seenDiameter(ball), 1e-2f) << "scale " << scale;
    EXPECT_EQ(labelText(ball), "64");
    EXPECT_EQ(labels->labelOf(ball)->tag(), "text");
    EXPECT_EQ(labels->labelOf(ball)->transform().parent(), &labels->transform())
        << "under the manager's node";
  }
}

TEST_F(TextManagerTest, MergeShowsTheNewNumberAndGrowsTheLabel) {
  // 4 + 4 gives "8"; 2048 + 2048 gives 4096, which is shown in its short form, "4K".
  for (const auto& [num, text] : {std::pair<std::int64_t, const char*>{4, "8"}, {2048, "4K"}}) {
    Ball& a = placeBall(num, glm::vec3(-1.0f, 0.5f, 2.0f));
    Ball& b = placeBall(num, glm::vec3(1.0f, 0.5f, 2.0f));
    const glm::vec2 before = labelSize(b.game_object());
    merge(a, b);
    EXPECT_EQ(labelText(b.game_object()), text);
    EXPECT_NEAR(labelSize(b.game_object()).x, seenDiameter(b.game_object()), 1.0f) << text;
    // Growth is required just for the small pair; for the large one it is enough that the label
    // matches its ball.
    if (num == 4) {
      EXPECT_GT(labelSize(b.game_object()).x, before.x) << "grows with the new scale";
    }
    b.Merge();
    tick(30);
  }
}

// "256" was once wider than its ball: every label's number, long or short, inside its ball.
TEST_F(TextManagerTest, EveryNumberFitsInsideItsBall) {
  for (const int exponent : {1, 4, 8, 10, 11, 19, 20, 39, 59}) {
    // The 64-bit 1 is needed because shifting a 32-bit int by 39 or 59 is undefined.
    const std::int64_t num = std::int64_t{1} << exponent;
    engine::GameObject& ball = scene.create("Ball");
    ball.transform().set_position({0.0f, 0.5f, 6.0f});
    ball.transform().set_local_scale(glm::vec3(0.5f));
    labels->generateText(num, ball);
    const engine::Text& text = *labels->labelTextOf(ball);
    // Measuring with the label's own font size and weight gives the width of the text as it is set
    // on the label.
    const engine::TextStyle style{text.font_size(), {}, text.bold()};
    const float width = engine::interface_font_metrics().width(text.text(), style);
    EXPECT_LE(width, 0.85f * seenDiameter(ball)) << text.text();
    EXPECT_LE(engine::interface_font_metrics().line_height(style), seenDiameter(ball)) << text.text();
    EXPECT_GT(text.font_size(), 0.2f * seenDiameter(ball)) << text.text() << " is still readable";
  }
}

TEST_F(TextManagerTest, EveryNumberTakesItsBallsLabelColour) {
  for (const std::int64_t num :
       {std::int64_t{2}, std::int64_t{8}, std::int64_t{256}, std::int64_t{1} << 40}) {
    engine::GameObject& ball = scene.create("Ball");
    labels->generateText(num, ball);
    EXPECT_EQ(labels->labelTextOf(ball)->color(), ballLabelColour(num)) << num;
  }
}

TEST_F(TextManagerTest, DestroyingRemovesTheLabelAndLeavesBallsWithoutOneAlone) {
  engine::GameObject& ball = scene.create("Ball");
  engine::GameObject& bare = scene.create("Universal");
  labels->generateText(8, ball);
  // The Ref does not keep the label alive: it turns false once the object is gone, which the test
  // checks after a tick.
  engine::Ref<engine::GameObject> label = labels->labelOf(ball);
  labels->destoryText(bare);
  labels->destoryText(ball);
  labels->destoryText(ball);  // again: nothing left to do
  tick();
  EXPECT_FALSE(label);
  EXPECT_TRUE(labels->TextDictionary.empty());
}

TEST_F(TextManagerTest, ComboPictureIsCappedAtNineAndShownHalfASecond) {
  // Images has ten entries, so 9 is the last valid index; a combo of 12 without the cap would read
  // past the end.
  for (const auto& [num, picture] : {std::pair{2, 2}, {9, 9}, {12, 9}}) {
    labels->generateComboText(num);
    EXPECT_EQ(comboPicture(), picture) << "combo " << num;
    EXPECT_TRUE(labels->combo->active_self());
    // At 60 ticks a second, 29 ticks are about 0.48 s and the two more below make about 0.52 s, so
    // the half second is checked closely from both sides.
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
  // 15 + 16 = 31 ticks put the first announcement past its 0.5 s, while the second has had only 16
  // ticks. A new combo therefore does not extend the time; restarting the timer on each call would
  // fail here.
  tick(16);
  EXPECT_FALSE(labels->combo->active_self()) << "the first announcement's end hides it";
}

TEST(TextManagerPicturesTest, TheComboPicturesAreThoseOfTheSystemLanguage) {
  const engine::Resources resources{{}};
  const auto pictures = [&](const char* language) {
    const ui_test::LanguageScope scope{language};
    ui_test::BareScene bare;
    engine::GameObject& canvas = bare.scene.create("Canvas");
    canvas.add_component<engine::RectLayout>();
    // The names are copied into a local array because the scene, and the manager in it, end with
    // this lambda call.
    const std::array<std::string, 10> images = make_text_manager(bare.scene, canvas).Images;
    for (const std::string& picture : images)
      EXPECT_TRUE(resources.find_picture(picture)) << language << " " << picture;
    return images;
  };
  const std::array<std::string, 10> chinese = pictures("zh-Hans");
  // The index is the combo number itself, so entry 2 is the picture for a combo of two.
  EXPECT_EQ(chinese[2], "UI/Combo/combo2");
  for (const char* other : {"en", "fr"}) {
    const std::array<std::string, 10> english = pictures(other);
    for (std::size_t n = 0; n < english.size(); ++n)
      EXPECT_NE(english[n], chinese[n]) << other << ": a picture with Chinese words, " << n;
  }
}

}  // namespace
