#include "game/fps_display.h"

#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "engine/time/frame_clock.h"
#include "engine/ui/text.h"

namespace {

TEST(FpsDisplayTest, RefreshesOnceMoreThanTheIntervalHasPassed) {
  engine::FrameClock clock;
  engine::Scene scene{clock};
  engine::GameObject& object = scene.create("Fps");
  auto& text = object.add_component<engine::Text>();
  object.add_component<FpsDisplay>();
  constexpr double kStep = 0.125;  // exact in binary, so 0.5 s is met exactly
  // The first frame counts too: frame 6 ends 0.625 s after the first, 6 frames / 0.625 s = 9.6.
  for (int frame = 1; frame <= 5; ++frame) {
    scene.tick(kStep, kStep);
    EXPECT_EQ(text.text(), "") << "frame " << frame << ": 0.5 s is not more than the interval";
  }
  scene.tick(kStep, kStep);
  EXPECT_EQ(text.text(), "FPS：9");
  for (int frame = 7; frame <= 10; ++frame) scene.tick(kStep, kStep);
  EXPECT_EQ(text.text(), "FPS：9") << "not refreshed within the interval";
  scene.tick(kStep, kStep);
  EXPECT_EQ(text.text(), "FPS：8") << "5 frames in 0.625 s";
}

}  // namespace
