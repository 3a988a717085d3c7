/*
 * Checks when the frame counter refreshes its text, how it rounds, and how the caption changes
 * with the language. The scene is ticked by hand with fixed steps, so the elapsed time and the
 * frame count are known exactly.
 */
#include "game/screens/fps_display.h"

#include <gtest/gtest.h>

#include <utility>

#include "engine/scene/scene.h"
#include "engine/time/frame_clock.h"
#include "engine/ui/text.h"
#include "game/ui_test_support.h"

namespace {

TEST(FpsDisplayTest, RefreshesOnceMoreThanTheIntervalHasPassed) {
  const ui_test::LanguageScope chinese{"zh-Hans"};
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
  // Frame 11 is 0.625 s after the refresh at frame 6: 5 / 0.625 = 8. Frame 10 stood at 0.5 s,
  // which is not enough.
  scene.tick(kStep, kStep);
  EXPECT_EQ(text.text(), "FPS：8") << "5 frames in 0.625 s";
}

TEST(FpsDisplayTest, TheCaptionIsInTheSystemLanguage) {
  for (const auto& [language, caption] : {std::pair{"zh-Hans", "FPS：5"}, std::pair{"en", "FPS: 5"}}) {
    const ui_test::LanguageScope scope{language};
    engine::FrameClock clock;
    engine::Scene scene{clock};
    engine::GameObject& object = scene.create("Fps");
    auto& text = object.add_component<engine::Text>();
    object.add_component<FpsDisplay>();
    // The first frame adds to the count but not to the time: 4 / 0.75 = 5.33, shown as 5. The
    // third frame reaches just 0.5 s and refreshes nothing.
    for (int frame = 0; frame < 4; ++frame) scene.tick(0.25, 0.25);  // 4 frames in 0.75 s
    EXPECT_EQ(text.text(), caption) << language;
  }
}

}  // namespace
