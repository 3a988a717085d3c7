/*
 * Checks where RedPacketFix puts the red-packet button for different screen shapes. Each test sets
 * the global screen size, places a button, and then either calls the calculation itself or lets
 * the first frame do it. Both the returned position and the one in the button's layout matter.
 */
#include "game/redpacket/red_packet_fix.h"

#include <gtest/gtest.h>

#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/time/frame_clock.h"
#include "engine/ui/rect_layout.h"

namespace {

class RedPacketFixTest : public ::testing::Test {
 protected:
  // The screen size is global, so it is put back for the tests that follow in the same process.
  void TearDown() override { engine::Screen::set_size({1080, 1920}); }

  /// A fix on a button that the scene put at `placed`.
  RedPacketFix& fixAt(glm::vec2 placed) {
    engine::GameObject& button = scene.create("GetCash");
    button.add_component<engine::RectLayout>().set_anchored_position(placed);
    auto& fix = button.add_component<RedPacketFix>();
    fix.getCash = &button;
    return fix;
  }
  [[nodiscard]] glm::vec2 placed() {
    return scene.find("GetCash")->get_component<engine::RectLayout>()->anchored_position();
  }

  engine::FrameClock clock;
  engine::Scene scene{clock};
};

TEST_F(RedPacketFixTest, AFourToThreeScreenMovesTheButtonUp) {
  engine::Screen::set_size({1080, 1440});
  RedPacketFix& fix = fixAt({-137.0f, -75.0f});
  const glm::vec2 at = fix.calcRedPacketFix();
  EXPECT_FLOAT_EQ(at.x, -137.0f);
  EXPECT_NEAR(at.y, 8.3333f, 1e-3f);
  EXPECT_EQ(placed(), at);
}

TEST_F(RedPacketFixTest, TallScreensKeepWhereTheScenePutTheButton) {
  // 1080 by 1500 is the near miss: its ratio of about 1.39 is just above the 1.33 of a 4:3 screen,
  // and the button must stay.
  for (const glm::ivec2 screen : {glm::ivec2(1080, 1920), glm::ivec2(1080, 2340), glm::ivec2(1080, 1500)}) {
    engine::Screen::set_size(screen);
    // Removes the previous round's button, since placed() looks it up by name.
    scene.clear();
    RedPacketFix& fix = fixAt({-120.0f, -90.0f});
    EXPECT_EQ(fix.calcRedPacketFix(), glm::vec2(-120.0f, -90.0f)) << screen.x << "x" << screen.y;
    EXPECT_EQ(placed(), glm::vec2(-120.0f, -90.0f));
  }
}

TEST_F(RedPacketFixTest, TheFirstFramePlacesTheButton) {
  // The same 4:3 shape with more pixels gives the same height as 1080 by 1440.
  engine::Screen::set_size({1536, 2048});
  fixAt({-137.0f, -75.0f});
  scene.tick(0.02, 0.02);
  EXPECT_NEAR(placed().y, 8.3333f, 1e-3f);
}

TEST_F(RedPacketFixTest, AScreenWithNoWidthLeavesTheButton) {
  // With zero width there is no height-to-width ratio to judge by.
  engine::Screen::set_size({0, 1920});
  EXPECT_EQ(fixAt({-137.0f, -75.0f}).calcRedPacketFix(), glm::vec2(-137.0f, -75.0f));
}

}  // namespace
