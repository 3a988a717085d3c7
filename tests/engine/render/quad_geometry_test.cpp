/*
 * Checks the triangles that a 2D quad is turned into, for plain, partly filled, nine-sliced and
 * rotated quads. Small builders make the quads, and two measures, total area and mean vertex
 * position, let the tests say what is covered and where without fixing the order of the vertices.
 * Positions have y pointing up, while v in the picture runs down from 0 at the top. The optional
 * last argument is the picture's size in pixels, which slicing needs.
 */
#include "engine/render/quad_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// 200 by 200, so its area is 40000 and its centre is (200, 200); the expected numbers below follow
// from this.
const engine::Rect2D kSquare{{100, 100}, {300, 300}};

// Sums half the absolute cross product of two edges per triangle. Winding therefore does not
// matter, and overlapping triangles count twice, so a matching total also speaks against overlaps.
float area(const std::vector<engine::Vertex2D>& triangles) {
  float total = 0.0f;
  // Written as i + 2 < size because size() - 2 would wrap round for an empty list.
  for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const glm::vec2 a = triangles[i + 1].position - triangles[i].position;
    const glm::vec2 b = triangles[i + 2].position - triangles[i].position;
    total += std::abs(a.x * b.y - a.y * b.x) * 0.5f;
  }
  return total;
}

// Averages the vertices without weighting by area. For a rectangle cut into two triangles this is
// still the centre, since the two corners counted twice lie opposite each other. The list must not
// be empty, or this divides by zero.
glm::vec2 centroid(const std::vector<engine::Vertex2D>& triangles) {
  glm::vec2 sum(0.0f);
  for (const engine::Vertex2D& v : triangles) sum += v.position;
  return sum / static_cast<float>(triangles.size());
}

engine::Quad2D quad_in(engine::Rect2D rect) {
  engine::Quad2D quad;
  quad.rect = rect;
  return quad;
}

engine::Quad2D filled(engine::FillMethod method, int origin, float amount) {
  engine::Quad2D quad = quad_in(kSquare);
  quad.fill_amount = amount;
  quad.fill_method = method;
  quad.fill_origin = origin;
  return quad;
}

engine::Quad2D sliced(engine::Rect2D rect) {
  engine::Quad2D quad = quad_in(rect);
  quad.picture = "Panel";
  quad.slice_border = {10, 20, 30, 40};
  return quad;
}

TEST(QuadGeometryTest, PlainQuadMapsThePictureUpright) {
  const auto triangles = engine::quad_triangles(quad_in(kSquare), std::nullopt);
  ASSERT_EQ(triangles.size(), 6u);
  EXPECT_FLOAT_EQ(area(triangles), 40000.0f);
  for (const engine::Vertex2D& v : triangles) {
    EXPECT_FLOAT_EQ(v.uv.x, (v.position.x - 100.0f) / 200.0f);
    EXPECT_FLOAT_EQ(v.uv.y, 1.0f - (v.position.y - 100.0f) / 200.0f) << "v = 0 at the top";
  }
}

struct FillCase {
  const char* name;
  engine::FillMethod method;
  int origin;
  float amount;
  glm::vec2 centroid;  // where the filled part sits
};

TEST(QuadGeometryTest, FillsCoverTheirShareFromTheirOrigin) {
  using M = engine::FillMethod;
  // A quarter from the left spans x 100 to 150, centred on 125; from the right it spans 250 to
  // 300, centred on 275. The untouched axis stays centred on 200.
  const FillCase cases[] = {
      {"horizontal from the left", M::Horizontal, 0, 0.25f, {125, 200}},
      {"horizontal from the right", M::Horizontal, 1, 0.25f, {275, 200}},
      {"vertical from the bottom", M::Vertical, 0, 0.5f, {200, 150}},
      {"vertical from the top", M::Vertical, 1, 0.5f, {200, 250}},
  };
  for (const FillCase& c : cases) {
    const auto triangles = engine::quad_triangles(filled(c.method, c.origin, c.amount), std::nullopt);
    EXPECT_NEAR(area(triangles), 40000.0f * c.amount, 1.0f) << c.name;
    EXPECT_NEAR(centroid(triangles).x, c.centroid.x, 0.5f) << c.name;
    EXPECT_NEAR(centroid(triangles).y, c.centroid.y, 0.5f) << c.name;
  }
}

TEST(QuadGeometryTest, RadialFillSweepsClockwiseFromItsOrigin) {
  // These are all multiples of one eighth, a 45 degree turn, where a sweep's share of a square's
  // area equals its share of the angle. In between they differ: at 0.0625 the wedge would cover
  // about 2071, not 2500.
  for (float amount : {0.125f, 0.25f, 0.5f, 0.75f, 0.875f}) {
    const auto triangles =
        engine::quad_triangles(filled(engine::FillMethod::Radial360, 0, amount), std::nullopt);
    EXPECT_NEAR(area(triangles), 40000.0f * amount, 1.0f) << "amount " << amount;
  }
  // A quarter turn clockwise from the bottom covers the lower left quarter.
  const glm::vec2 from_bottom =
      centroid(engine::quad_triangles(filled(engine::FillMethod::Radial360, 0, 0.25f), std::nullopt));
  EXPECT_LT(from_bottom.x, 200.0f);
  EXPECT_LT(from_bottom.y, 200.0f);
  // From the top it covers the upper right quarter.
  const glm::vec2 from_top =
      centroid(engine::quad_triangles(filled(engine::FillMethod::Radial360, 2, 0.25f), std::nullopt));
  EXPECT_GT(from_top.x, 200.0f);
  EXPECT_GT(from_top.y, 200.0f);
}

TEST(QuadGeometryTest, EmptyAndFullFills) {
  EXPECT_TRUE(engine::quad_triangles(filled(engine::FillMethod::Radial360, 0, 0.0f), std::nullopt).empty());
  // Amounts outside 0 to 1 act like the nearest end, so -2 draws nothing and 5 draws the whole
  // square; NaN also draws nothing.
  EXPECT_TRUE(engine::quad_triangles(filled(engine::FillMethod::Horizontal, 0, -2.0f), std::nullopt).empty());
  EXPECT_TRUE(engine::quad_triangles(filled(engine::FillMethod::Horizontal, 0, NAN), std::nullopt).empty());
  EXPECT_FLOAT_EQ(area(engine::quad_triangles(filled(engine::FillMethod::Radial360, 3, 5.0f), std::nullopt)),
                  40000.0f);
}

TEST(QuadGeometryTest, NineSliceKeepsCornersAtPictureSize) {
  // The border reads left 10, bottom 20, right 30, top 40, so the inner corners lie at (10, 20)
  // and (300 - 30, 100 - 40) = (270, 60).
  const engine::Quad2D quad = sliced({{0, 0}, {300, 100}});
  const auto triangles = engine::quad_triangles(quad, glm::ivec2(100, 100));
  ASSERT_EQ(triangles.size(), 9u * 6u);
  EXPECT_FLOAT_EQ(area(triangles), 30000.0f);
  for (const engine::Vertex2D& v : triangles) {
    if (v.position == glm::vec2(10, 20)) {
      // In the 100 pixel picture, 10 from the left is u = 0.1 and 20 from the bottom is v = 1 -
      // 0.2 = 0.8.
      EXPECT_LT(glm::distance(v.uv, glm::vec2(0.1f, 0.8f)), 1e-6f) << "inner bottom-left corner";
    }
    if (v.position == glm::vec2(270, 60)) {
      EXPECT_LT(glm::distance(v.uv, glm::vec2(0.7f, 0.4f)), 1e-6f) << "inner top-right corner";
    }
  }
  // Too small for its borders: they shrink in proportion and still tile the rect.
  const engine::Quad2D small = sliced({{0, 0}, {20, 30}});
  const auto shrunk = engine::quad_triangles(small, glm::ivec2(100, 100));
  EXPECT_FLOAT_EQ(area(shrunk), 600.0f);
  for (const engine::Vertex2D& v : shrunk) {
    EXPECT_GE(v.position.x, 0.0f);
    EXPECT_LE(v.position.x, 20.0f);
  }
  // Without the picture's size there is nothing to slice by.
  EXPECT_EQ(engine::quad_triangles(quad, std::nullopt).size(), 6u);
}

TEST(QuadGeometryTest, RotationTurnsAboutTheCentreCounterClockwise) {
  engine::Quad2D quad = quad_in({{0, 0}, {40, 20}});
  quad.rotation_degrees = 90.0f;
  const auto triangles = engine::quad_triangles(quad, std::nullopt);
  EXPECT_FLOAT_EQ(area(triangles), 800.0f);
  for (const engine::Vertex2D& v : triangles) {
    // The bottom-right corner (40, 0) turns to (30, 30).
    if (v.uv == glm::vec2(1, 1)) {
      // The centre is (20, 10), so the corner's offset (20, -10) turns to (10, 20), which lands on
      // (30, 30). The corner is picked by its uv, which rotation leaves alone.
      EXPECT_NEAR(v.position.x, 30.0f, 1e-4f);
      EXPECT_NEAR(v.position.y, 30.0f, 1e-4f);
    }
  }
}

}  // namespace
