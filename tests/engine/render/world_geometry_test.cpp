/*
 * Tests the helpers that append ribbon strips and quads to a list of world-space vertices, six
 * vertices per segment or quad. The helpers add to whatever the list already holds, so the strip
 * test clears it before counting again.
 */
#include "engine/render/world_geometry.h"

#include <gtest/gtest.h>

namespace {

TEST(WorldGeometryTest, StripHasItsWidthAndFacesTheEye) {
  std::vector<engine::WorldVertex> out;
  // The repeated point would form a segment without a direction. Skipping it leaves three distinct
  // points, hence two segments and twelve vertices.
  const engine::StripPoint points[] = {{{0, 0, 0}, 0.2f, {1, 0, 0, 1}},
                                       {{0, 0, 0}, 0.2f, {1, 0, 0, 1}},  // repeated: skipped
                                       {{0, 0, 1}, 0.2f, {1, 0, 0, 1}},
                                       {{0, 0, 2}, 0.2f, {0, 0, 1, 1}}};
  engine::append_strip(out, points, {0, 10, 1});
  ASSERT_EQ(out.size(), 12u) << "two segments of two triangles";
  for (const engine::WorldVertex& v : out) {
    EXPECT_NEAR(std::abs(v.position.x), 0.1f, 1e-5f) << "seen from above, the strip lies flat across x";
    EXPECT_NEAR(v.position.y, 0.0f, 1e-5f);
  }
  out.clear();
  engine::append_strip(out, std::span(points, 2), {0, 10, 0});
  EXPECT_TRUE(out.empty()) << "one distinct point makes no strip";
  // Here the eye is on the strip's own line, so the view and the strip share a direction and give
  // no sideways axis; a segment must still come out.
  engine::append_strip(out, std::span(points + 2, 2), {0, 0, 10});
  EXPECT_EQ(out.size(), 6u) << "looking along the strip still gives it some width";
}

TEST(WorldGeometryTest, QuadSpansItsHalfAxes) {
  std::vector<engine::WorldVertex> out;
  engine::append_quad(out, {1, 2, 3}, {0.5f, 0, 0}, {0, 0.25f, 0}, {1, 1, 1, 1});
  ASSERT_EQ(out.size(), 6u);
  for (const engine::WorldVertex& v : out) {
    // Each vertex is a corner, exactly one half axis from the centre: x is 0.5 or 1.5, y is 1.75
    // or 2.25.
    EXPECT_FLOAT_EQ(std::abs(v.position.x - 1.0f), 0.5f);
    EXPECT_FLOAT_EQ(std::abs(v.position.y - 2.0f), 0.25f);
    EXPECT_EQ(v.uv.y == 0.0f, v.position.y > 2.0f) << "the picture's top row is at the top";
  }
}

}  // namespace
