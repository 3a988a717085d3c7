/*
 * Runs the camera fix for one frame on several screen sizes and compares the field of view that
 * results. Each case builds its own clock, scene and camera, starting from 60 degrees.
 */
#include "game/camera_fix.h"

#include <gtest/gtest.h>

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
  // The screen size is global and outlives the scene, so it is put back for the tests that follow.
  void TearDown() override { engine::Screen::set_size({1080, 1920}); }
};

TEST_P(CameraFixTest, OnlyScreensWiderThanAboutThreeToFourChangeTheFieldOfView) {
  engine::Screen::set_size(GetParam().screen);
  engine::FrameClock clock;
  engine::Scene scene{clock};
  engine::GameObject& object = scene.create("Main Camera");
  auto& camera = object.add_component<engine::Camera>();
  camera.set_field_of_view(60.0f);
  auto& fix = object.add_component<CameraFix>();
  fix.camera = &camera;
  scene.tick(1.0 / 60.0, 1.0 / 60.0);
  EXPECT_NEAR(camera.field_of_view(), GetParam().fieldOfView, 1e-3f);
}

// r is height over width: 2048 / 1536 = 4/3 gives 12 * 7 / 9, about 9.33 degrees, while 1920 /
// 1080, about 1.78, keeps 60.
INSTANTIATE_TEST_SUITE_P(Screens, CameraFixTest,
                         testing::Values(FixCase{{1536, 2048}, 12.0f * 7.0f / 9.0f},   // r = 4/3
                                         FixCase{{1080, 1920}, 60.0f},                 // left alone
                                         FixCase{{1440, 1920}, 12.0f * 7.0f / 9.0f}),  // r = 4/3 too
                         [](const auto& info) {
                           // Test names allow only letters, digits and underscores, so an "x"
                           // joins the sizes, as in 1536x2048.
                           return std::to_string(info.param.screen.x) + "x" +
                                  std::to_string(info.param.screen.y);
                         });

}  // namespace
