/*
 * Checks how a transform combines its local pose with the poses above it, and how world values are
 * turned back into local ones. The fixture gives each test a fresh scene with one child under one
 * parent; the tests then change poses or links and compare what is read back.
 */
#include "engine/scene/transform.h"

#include <gtest/gtest.h>

#include "engine/scene/scene.h"

namespace {

// The checks are non-fatal, so one call can report several axes, each with the text in `what`. The
// tolerance absorbs the rounding that turns bring in.
void expect_near(glm::vec3 actual, glm::vec3 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

class TransformTest : public ::testing::Test {
 protected:
  // Declaration order matters: members are initialised from top to bottom, the scene is built on
  // the clock, and child needs parent to be bound already.
  engine::FrameClock clock;
  engine::Scene scene{clock};
  engine::Transform& parent = scene.create("parent").transform();
  engine::Transform& child = scene.create("child", &parent).transform();
};

TEST_F(TransformTest, WorldPoseFollowsTheParent) {
  parent.set_local_position({1.0f, 2.0f, 3.0f});
  parent.set_local_euler_angles({0.0f, 90.0f, 0.0f});
  parent.set_local_scale(glm::vec3(2.0f));
  // One unit ahead becomes (0, 0, 2) by the scale and (2, 0, 0) by the turn; adding the parent's
  // (1, 2, 3) gives (3, 2, 3).
  child.set_local_position({0.0f, 0.0f, 1.0f});
  expect_near(child.position(), {3.0f, 2.0f, 3.0f}, "forward of a parent turned right is +x");
  expect_near(child.forward(), {1.0f, 0.0f, 0.0f}, "child inherits the turn");
  expect_near(child.lossy_scale(), glm::vec3(2.0f), "scale multiplies");
  // The offset from the parent is (0, 0, 4); undoing the turn makes it (-4, 0, 0), and dividing by
  // the scale of 2 gives (-2, 0, 0).
  child.set_position({1.0f, 2.0f, 7.0f});
  expect_near(child.local_position(), {-2.0f, 0.0f, 0.0f}, "world position maps back");
}

// World values are kept between reads: every change above a transform must reach it.
TEST_F(TransformTest, KeptWorldValuesFollowEveryChangeAbove) {
  engine::Transform& grandchild = scene.create("grandchild", &child).transform();
  engine::Transform& other = scene.create("other").transform();
  other.set_local_position({0.0f, 10.0f, 0.0f});
  grandchild.set_local_position({0.0f, 0.0f, 1.0f});
  struct Case {
    const char* change;
    void (*apply)(engine::Transform& parent, engine::Transform& child, engine::Transform& other);
    glm::vec3 position;
    glm::vec3 scale;
  };
  // The rows build on each other, so their order matters. With the parent at x = 1, turned and
  // scaled by 3, the grandchild is at 1 + 3 * 1 = 4 on x; lifting the child by 1 then adds 3 on y.
  const Case cases[] = {
      {"parent moved",
       [](auto& p, auto&, auto&) {
         p.set_local_position({1.0f, 0.0f, 0.0f});
       },
       {1, 0, 1},
       {1, 1, 1}},
      {"parent turned",
       [](auto& p, auto&, auto&) {
         p.set_local_euler_angles({0, 90, 0});
       },
       {2, 0, 0},
       {1, 1, 1}},
      {"parent scaled",
       [](auto& p, auto&, auto&) { p.set_local_scale(glm::vec3(3.0f)); },
       {4, 0, 0},
       {3, 3, 3}},
      {"child moved",
       [](auto&, auto& c, auto&) {
         c.set_local_position({0, 1, 0});
       },
       {4, 3, 0},
       {3, 3, 3}},
      {"child moved in world",
       [](auto&, auto& c, auto&) {
         c.set_position({1, 0, 0});
       },
       {4, 0, 0},
       {3, 3, 3}},
      {"child reparented", [](auto&, auto& c, auto& o) { c.set_parent(&o, false); }, {0, 10, 1}, {1, 1, 1}},
      {"new parent moved",
       [](auto&, auto&, auto& o) {
         o.set_local_position({0, 5, 0});
       },
       {0, 5, 1},
       {1, 1, 1}},
      {"child at the root",
       [](auto&, auto& c, auto&) { c.set_parent(nullptr, false); },
       {0, 0, 1},
       {1, 1, 1}},
  };
  for (const Case& c : cases) {
    static_cast<void>(grandchild.position());  // read, so that a stale value would be kept
    c.apply(parent, child, other);
    expect_near(grandchild.position(), c.position, c.change);
    expect_near(grandchild.lossy_scale(), c.scale, c.change);
    // The grandchild's own world position must map to its origin, so the world-to-local direction
    // is tested for stale values too.
    expect_near(grandchild.inverse_transform_point(c.position), {0.0f, 0.0f, 0.0f}, c.change);
  }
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
  // This direction is parallel to the y axis, where a cross product with a +y up vector would
  // vanish.
  child.look_at({0.0f, 10.0f, 0.0f});
  expect_near(child.forward(), {0.0f, 1.0f, 0.0f}, "straight up still works");
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseWhenAsked) {
  parent.set_local_position({5.0f, 0.0f, 0.0f});
  engine::Transform& other = scene.create("other").transform();
  other.set_local_position({0.0f, 1.0f, 0.0f});
  child.set_local_position({1.0f, 0.0f, 0.0f});
  // To stay at (6, 0, 0) under other, the child's local position becomes (6, -1, 0). The next call
  // keeps that local value, hence (5, 0, 0) + (6, -1, 0).
  child.set_parent(&other, true);
  expect_near(child.position(), {6.0f, 0.0f, 0.0f}, "kept");
  child.set_parent(&parent, false);
  expect_near(child.position(), {11.0f, -1.0f, 0.0f}, "local kept");
  // The child is below parent by now, so accepting this would close a loop with no root.
  parent.set_parent(&child);
  EXPECT_EQ(parent.parent(), nullptr) << "a cycle is refused";
}

}  // namespace
