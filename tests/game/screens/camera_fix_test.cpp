/*
 * Checks how the camera's field of view is fitted to the screen's shape. Each case sets the global
 * screen size, builds a camera with its fitting component, ticks one frame and compares the view
 * the camera ended up with; the same expectation is then put to fittedFieldOfView directly.
 */
#include "game/screens/camera_fix.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/time/frame_clock.h"

namespace {

struct FixCase {
  glm::ivec2 screen;
  float fieldOfView;
};

class CameraFixTest : public ::testing::TestWithParam<FixCase> {
 protected:
  // The screen size is static state that outlives the test, so it is put back for the tests that
  // follow.
  void TearDown() override { engine::Screen::set_size({1080, 1920}); }
};

// The camera's 60 degrees are the 9:16 view; a taller screen keeps its width, a wider one its height.
TEST_P(CameraFixTest, OnlyScreensTallerThanNineToSixteenWidenTheFieldOfView) {
  engine::Screen::set_size(GetParam().screen);
  engine::FrameClock clock;
  engine::Scene scene{clock};
  engine::GameObject& object = scene.create("Main Camera");
  auto& camera = object.add_component<engine::Camera>();
  camera.set_field_of_view(60.0f);
  auto& fix = object.add_component<CameraFix>();
  fix.camera = &camera;
  fix.size = 60.0f;
  scene.tick(1.0 / 60.0, 1.0 / 60.0);
  EXPECT_NEAR(camera.field_of_view(), GetParam().fieldOfView, 1e-3f);
  EXPECT_NEAR(fix.fittedFieldOfView(GetParam().screen), GetParam().fieldOfView, 1e-3f);
}

// tan(half the view) grows with the height over the width past 16/9.
const float kNineteenAndAHalf =
    2.0f * glm::degrees(std::atan(std::tan(glm::radians(30.0f)) * 2340.0f / 1920.0f));

// For 1080x2340 the factor is 2340 / 1920 = 1.21875: tan(30°) = 0.577 becomes 0.704, whose angle
// is 35.1°, doubled to 70.3°.
INSTANTIATE_TEST_SUITE_P(Screens, CameraFixTest,
                         testing::Values(FixCase{{1536, 2048}, 60.0f},              // 3:4, left alone
                                         FixCase{{1080, 1920}, 60.0f},              // 9:16, left alone
                                         FixCase{{720, 1280}, 60.0f},               // 9:16 too
                                         FixCase{{1080, 2340}, kNineteenAndAHalf},  // about 70.3
                                         FixCase{{1024, 1024}, 60.0f}),             // square
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores, hence
                           // "1080x1920" with a plain x.
                           return std::to_string(info.param.screen.x) + "x" +
                                  std::to_string(info.param.screen.y);
                         });

}  // namespace
