#include "engine/scene/transform.h"

#include <gtest/gtest.h>

#include "engine/scene/scene.h"

namespace {

void expect_near(glm::vec3 actual, glm::vec3 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

class TransformTest : public ::testing::Test {
 protected:
  engine::FrameClock clock;
  engine::Scene scene{clock};
  engine::Transform& parent = scene.create("parent").transform();
  engine::Transform& child = scene.create("child", &parent).transform();
};

TEST_F(TransformTest, WorldPoseFollowsTheParent) {
  parent.set_local_position({1.0f, 2.0f, 3.0f});
  parent.set_local_euler_angles({0.0f, 90.0f, 0.0f});
  parent.set_local_scale(glm::vec3(2.0f));
  child.set_local_position({0.0f, 0.0f, 1.0f});
  expect_near(child.position(), {3.0f, 2.0f, 3.0f}, "forward of a parent turned right is +x");
  expect_near(child.forward(), {1.0f, 0.0f, 0.0f}, "child inherits the turn");
  expect_near(child.lossy_scale(), glm::vec3(2.0f), "scale multiplies");
  child.set_position({1.0f, 2.0f, 7.0f});
  expect_near(child.local_position(), {-2.0f, 0.0f, 0.0f}, "world position maps back");
}

TEST_F(TransformTest, EulerAnglesReadBackInZeroTo360) {
  struct Case {
    glm::vec3 set;
    glm::vec3 read;
  };
  for (const Case& c : {Case{{0, -90, 0}, {0, 270, 0}}, Case{{30, 45, 60}, {30, 45, 60}},
                        Case{{0, 0, -10}, {0, 0, 350}}, Case{{0, 720, 0}, {0, 0, 0}}}) {
    child.set_local_euler_angles(c.set);
    expect_near(child.local_euler_angles(), c.read, "euler round trip");
  }
}

TEST_F(TransformTest, LookAtPointsForwardAtTheTarget) {
  child.set_position({0.0f, 0.0f, 0.0f});
  child.look_at({0.0f, 0.0f, -5.0f});
  expect_near(child.forward(), {0.0f, 0.0f, -1.0f}, "look back");
  child.look_at({3.0f, 4.0f, 0.0f});
  expect_near(child.forward(), {0.6f, 0.8f, 0.0f}, "look up and right");
  child.look_at({0.0f, 10.0f, 0.0f});
  expect_near(child.forward(), {0.0f, 1.0f, 0.0f}, "straight up still works");
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseWhenAsked) {
  parent.set_local_position({5.0f, 0.0f, 0.0f});
  engine::Transform& other = scene.create("other").transform();
  other.set_local_position({0.0f, 1.0f, 0.0f});
  child.set_local_position({1.0f, 0.0f, 0.0f});
  child.set_parent(&other, true);
  expect_near(child.position(), {6.0f, 0.0f, 0.0f}, "kept");
  child.set_parent(&parent, false);
  expect_near(child.position(), {11.0f, -1.0f, 0.0f}, "local kept");
  parent.set_parent(&child);
  EXPECT_EQ(parent.parent(), nullptr) << "a cycle is refused";
}

}  // namespace
