/*
 * Tests that a trail gains points as its object moves and loses them with age, by moving a ball
 * between scene ticks and counting the points.
 */
#include "engine/render/trail_renderer.h"

#include <gtest/gtest.h>

#include "engine/scene/scene.h"

namespace {

TEST(TrailRendererTest, DropsPointsAsItMovesAndForgetsOldOnes) {
  engine::FrameClock clock;
  engine::Scene scene{clock};
  engine::GameObject& ball = scene.create("ball");
  engine::TrailRenderer& trail = ball.add_component<engine::TrailRenderer>();
  // Lies between multiples of the 0.1 s step, so rounding cannot decide whether a point has
  // expired.
  trail.time = 0.45f;
  trail.min_vertex_distance = 0.1f;
  scene.tick(0.1, 0.1);
  ASSERT_EQ(trail.points().size(), 1u);
  ball.transform().set_position({0, 0, 0.05f});
  scene.tick(0.1, 0.1);
  EXPECT_EQ(trail.points().size(), 1u) << "a move shorter than the minimum distance adds no point";
  for (int i = 1; i <= 5; ++i) {
    ball.transform().set_position({0, 0, static_cast<float>(i)});
    scene.tick(0.1, 0.1);
  }
  // The starting point is 0.6 s old and gone; the first of the five moves is 0.4 s old and still
  // counts.
  EXPECT_EQ(trail.points().size(), 5u);
  EXPECT_EQ(trail.points().back().position, glm::vec3(0, 0, 5));
  // The newest point is now 0.4 s old and the one before it 0.5 s, so just one remains.
  for (int i = 0; i < 4; ++i) scene.tick(0.1, 0.1);
  EXPECT_EQ(trail.points().size(), 1u) << "points older than the trail's time are gone";
  trail.emitting = false;
  ball.transform().set_position({0, 0, 10});
  for (int i = 0; i < 8; ++i) scene.tick(0.1, 0.1);
  EXPECT_TRUE(trail.points().empty());
}

}  // namespace
