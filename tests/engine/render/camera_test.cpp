/*
 * Tests a camera's conversions between screen pixels and world points, the handling of bad
 * settings, and the lookup of the main camera. The fixture sets a 1080 by 1920 screen and adds
 * tagged cameras to one scene. The geometry tests send a ray to a plane or project known points,
 * and where both directions are used each checks the other. The lookup tests change tags, activity
 * or existence and ask for the main camera again after each step.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/string_cast.hpp>

#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "support/log_capture.h"

namespace {

class CameraTest : public ::testing::Test {
 protected:
  // The screen size is shared by the whole process and one test changes it, so every test starts
  // by setting it again.
  void SetUp() override { engine::Screen::set_size({1080, 1920}); }

  // Adds a new tagged object on each call, so a second call leaves two cameras that could both be
  // the main one. The scene owns the result, and the reference is not to be used once the object
  // is destroyed.
  engine::Camera& make_camera(glm::vec3 position, glm::vec3 target, bool orthographic = false) {
    engine::GameObject& object = scene.create("Main Camera");
    object.set_tag("MainCamera");
    // The position has to be set before look_at, because the direction to the target depends on
    // it.
    object.transform().set_position(position);
    object.transform().look_at(target);
    engine::Camera& camera = object.add_component<engine::Camera>();
    camera.set_orthographic(orthographic);
    return camera;
  }

  // Declared before the scene, which is constructed from it.
  engine::FrameClock clock;
  engine::Scene scene{clock};
};

// Where a ray meets the plane y = height.
glm::vec3 hit_plane(const engine::Ray& ray, float height) {
  // Solves origin.y + distance * direction.y = height. From y = 10 with direction.y = -0.5, height
  // 0 gives a distance of 20. The ray must not run parallel to the plane, as the divisor would be
  // zero.
  const float distance = (height - ray.origin.y) / ray.direction.y;
  return ray.point_at(distance);
}

void expect_near(glm::vec3 actual, glm::vec3 expected, const std::string& what) {
  EXPECT_LT(glm::distance(actual, expected), 1e-3f)
      << what << ": got " << glm::to_string(actual) << ", expected " << glm::to_string(expected);
}

struct AimCase {
  const char* name;
  glm::vec3 position;
  glm::vec3 target;  // on the table plane y = 0
  bool orthographic;
};

TEST_F(CameraTest, CentreRayHitsTheTableWhereTheCameraLooks) {
  const AimCase cases[] = {
      {"from behind and above", {0, 10, -10}, {0, 0, 0}, false},
      {"from the side", {3, 5, 2}, {1, 0, 4}, false},
      {"steep", {-2, 20, -1}, {-2.5f, 0, 0}, false},
      {"orthographic from above", {2, 10, 2.9f}, {2, 0, 3}, true},
  };
  for (const AimCase& c : cases) {
    engine::Camera& camera = make_camera(c.position, c.target, c.orthographic);
    // Half of 1080 by 1920, the centre of the screen.
    const engine::Ray ray = camera.screen_to_world_ray({540.0f, 960.0f});
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f) << c.name;
    expect_near(hit_plane(ray, 0.0f), c.target, c.name);
    const glm::vec3 screen = camera.world_to_screen_point(c.target);
    EXPECT_NEAR(screen.x, 540.0f, 0.05f) << c.name;
    EXPECT_NEAR(screen.y, 960.0f, 0.05f) << c.name;
    // Depth equals the straight distance here because the target lies on the camera's axis; in the
    // first case it is the square root of 200, about 14.14.
    EXPECT_NEAR(screen.z, glm::distance(c.position, c.target), 1e-3f)
        << c.name << ": depth is the distance ahead";
    // make_camera adds an object for each case, so the old one is removed to keep a single camera
    // in the scene.
    scene.destroy(camera.game_object());
    scene.tick(0.0, 0.0);
  }
}

TEST_F(CameraTest, ScreenPointsSurviveTheRoundTrip) {
  const engine::Camera& camera = make_camera({1, 8, -9}, {0, 0, 1});
  const glm::vec2 points[] = {{0, 0}, {1080, 1920}, {200, 300}, {1000, 40}, {540, 1500}};
  for (glm::vec2 point : points) {
    // The ray gives a world point on the table, and projecting that point must lead back to the
    // same pixel. The list includes two opposite corners, where an error in scale or aspect is
    // largest.
    const glm::vec3 on_table = hit_plane(camera.screen_to_world_ray(point), 0.0f);
    const glm::vec3 back = camera.world_to_screen_point(on_table);
    EXPECT_NEAR(back.x, point.x, 0.05f) << "screen point " << point.x << "," << point.y;
    EXPECT_NEAR(back.y, point.y, 0.05f) << "screen point " << point.x << "," << point.y;
  }
}

TEST_F(CameraTest, PictureIsNotMirrored) {
  const engine::Camera& camera = make_camera({0, 0, -10}, {0, 0, 0});
  const glm::vec3 right = camera.world_to_screen_point({1, 0, 0});
  const glm::vec3 up = camera.world_to_screen_point({0, 1, 0});
  // The camera stands at z = -10 and looks towards +z, so z = -20 lies behind it.
  const glm::vec3 behind = camera.world_to_screen_point({0, 0, -20});
  EXPECT_GT(right.x, 540.0f) << "+x, the camera's right, must show on the right of the screen";
  EXPECT_NEAR(right.y, 960.0f, 0.05f);
  EXPECT_GT(up.y, 960.0f) << "+y must show towards the top (origin bottom-left)";
  EXPECT_LT(behind.z, 0.0f) << "points behind the camera have negative depth";
  const engine::Ray left_edge = camera.screen_to_world_ray({0.0f, 960.0f});
  EXPECT_LT(left_edge.direction.x, 0.0f);
  EXPECT_GT(left_edge.direction.z, 0.0f) << "the camera looks along +z";
}

TEST_F(CameraTest, FieldOfViewAndAspectShapeTheProjection) {
  engine::Camera& camera = make_camera({0, 0, -10}, {0, 0, 0});
  camera.set_field_of_view(90.0f);
  // At 90 degrees the top edge of the screen is as far above the axis as the point is ahead.
  EXPECT_NEAR(camera.world_to_screen_point({0, 10, 0}).y, 1920.0f, 0.05f);
  // The half height seen 10 units ahead is 10, so the half width is 10 * 1080 / 1920 = 5.625, and
  // that point lands on the right edge.
  EXPECT_NEAR(camera.world_to_screen_point({10.0f * 1080 / 1920, 0, 0}).x, 1080.0f, 0.05f);
  // The angle is vertical, so on the wide screen the half width becomes 10 * 1920 / 1080, about
  // 17.78. The camera must follow the new size without being told.
  engine::Screen::set_size({1920, 1080});
  EXPECT_NEAR(camera.world_to_screen_point({10.0f * 1920 / 1080, 0, 0}).x, 1920.0f, 0.05f);
}

TEST_F(CameraTest, BadSettingsAreRefusedWithDefaultsKept) {
  engine::Camera& camera = make_camera({0, 0, -10}, {0, 0, 0});
  // Created after the camera, so only errors from the four calls below are counted.
  const test_support::LogCapture log;
  // Angles out of range are clamped to the nearest limit, 0 to 1 and 500 to 179. Bad clip planes
  // and a negative orthographic size instead leave the earlier values in place.
  camera.set_field_of_view(0.0f);
  EXPECT_EQ(camera.field_of_view(), 1.0f);
  camera.set_field_of_view(500.0f);
  EXPECT_EQ(camera.field_of_view(), 179.0f);
  camera.set_clip_planes(5.0f, 1.0f);
  EXPECT_EQ(camera.near_clip(), 0.3f);
  EXPECT_EQ(camera.far_clip(), 1000.0f);
  camera.set_orthographic_size(-1.0f);
  EXPECT_EQ(camera.orthographic_size(), 5.0f);
  EXPECT_EQ(log.error_count(), 4u) << "every refused setting is logged";
}

TEST_F(CameraTest, MainIsTheActiveTaggedCameraAndOthersAreFoundByName) {
  EXPECT_EQ(engine::Camera::main(scene), nullptr);
  engine::GameObject& ui = scene.create("UICamera");
  engine::Camera& ui_camera = ui.add_component<engine::Camera>();
  EXPECT_EQ(engine::Camera::main(scene), nullptr) << "an untagged camera is not the main one";
  engine::Camera& main = make_camera({0, 0, -10}, {0, 0, 0});
  EXPECT_EQ(engine::Camera::main(scene), &main);
  EXPECT_EQ(engine::Camera::find(scene, "UICamera"), &ui_camera);
  EXPECT_EQ(engine::Camera::find(scene, "Nothing"), nullptr);
  main.game_object().set_active(false);
  EXPECT_EQ(engine::Camera::main(scene), nullptr);
  main.game_object().set_active(true);
  // The object is active again, so only the component's own flag can rule the camera out.
  main.set_enabled(false);
  EXPECT_EQ(engine::Camera::main(scene), nullptr) << "a disabled camera is not the main one";
}

// The main camera is kept between calls: every change that could pick another one must be seen.
TEST_F(CameraTest, KeptMainCameraFollowsTagsActivityAndDestruction) {
  engine::Camera& first = make_camera({0, 0, -10}, {0, 0, 0});
  engine::Camera& second = make_camera({0, 0, -20}, {0, 0, 0});
  // Both cameras qualify, and the one created first is chosen.
  EXPECT_EQ(engine::Camera::main(scene), &first);
  first.game_object().set_tag("Untagged");
  EXPECT_EQ(engine::Camera::main(scene), &second) << "the first lost its tag";
  first.game_object().set_tag(std::string(engine::Camera::kMainCameraTag));
  EXPECT_EQ(engine::Camera::main(scene), &first) << "the first tagged again";
  engine::GameObject& holder = scene.create("holder");
  first.game_object().transform().set_parent(&holder.transform());
  // Only the parent is switched off; the first camera's own object is not touched, so the lookup
  // must take parents into account.
  holder.set_active(false);
  EXPECT_EQ(engine::Camera::main(scene), &second) << "the first under an inactive parent";
  holder.set_active(true);
  // Destroys the camera component alone, after its parent was made active again, so the loss of
  // the component is what changes the answer.
  scene.destroy(first);
  EXPECT_EQ(engine::Camera::main(scene), &second) << "the first camera destroyed";
  // This time the whole object goes, and the next check runs before any tick, so a kept pointer
  // must be dropped at once.
  scene.destroy(second.game_object());
  EXPECT_EQ(engine::Camera::main(scene), nullptr) << "the second camera's object destroyed";
  scene.tick(0.02, 0.02);
  EXPECT_EQ(engine::Camera::main(scene), nullptr);
}

}  // namespace
