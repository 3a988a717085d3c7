/*
 * Checks the geometry of the built-in meshes and how MeshRenderer assigns materials to their
 * slots. The general tests run over the list from all_meshes() and check index ranges, winding and
 * size; the others look at the two-tone sphere and the table slot by slot. A slot is a submesh, a
 * contiguous range of the index list that is drawn with one material.
 */
#include "engine/render/mesh.h"

#include <gtest/gtest.h>

#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"

namespace {

struct NamedMesh {
  const char* name;
  std::shared_ptr<const engine::Mesh> mesh;
  std::size_t slots;
};

// A new shape added here is covered by the general tests; its slot count is stated by hand so that
// a lost or extra submesh is noticed.
std::vector<NamedMesh> all_meshes() {
  return {
      {"sphere", engine::meshes::sphere(), 1},     {"two-tone sphere", engine::meshes::two_tone_sphere(), 2},
      {"box", engine::meshes::box(), 1},           {"plane", engine::meshes::plane(), 1},
      {"cylinder", engine::meshes::cylinder(), 1}, {"table", engine::meshes::table(), 4}};
}

TEST(MeshTest, SlotsCoverEveryTriangleOnce) {
  for (const NamedMesh& m : all_meshes()) {
    ASSERT_EQ(m.mesh->slot_count(), m.slots) << m.name;
    // Each submesh must start where the previous one ended, and the last must end at the end of
    // the index list. That rules out gaps and overlaps, so no triangle is left out or drawn twice.
    std::uint32_t next = 0;
    for (const engine::SubMesh& sub : m.mesh->submeshes) {
      EXPECT_EQ(sub.first_index, next) << m.name;
      EXPECT_GT(sub.index_count, 0u) << m.name;
      EXPECT_EQ(sub.index_count % 3, 0u) << m.name;
      next += sub.index_count;
    }
    EXPECT_EQ(next, m.mesh->indices.size()) << m.name;
    // An index past the vertices would make the other tests read outside the array.
    for (std::uint32_t index : m.mesh->indices) ASSERT_LT(index, m.mesh->vertices.size()) << m.name;
  }
}

// The renderer culls by winding, so a triangle turned the wrong way would vanish from the picture.
TEST(MeshTest, TrianglesWindOutwardsAlongTheirNormals) {
  for (const NamedMesh& m : all_meshes()) {
    const auto& v = m.mesh->vertices;
    const auto& i = m.mesh->indices;
    for (std::size_t t = 0; t < i.size(); t += 3) {
      const glm::vec3 face =
          glm::cross(v[i[t + 1]].position - v[i[t]].position, v[i[t + 2]].position - v[i[t]].position);
      // The cross product points to the side from which the corners run counter-clockwise. It must
      // agree with the stored normal, and the strict comparison also rejects triangles without
      // area, whose product is zero.
      ASSERT_GT(glm::dot(face, v[i[t]].normal), 0.0f) << m.name << " triangle " << t / 3;
    }
  }
}

TEST(MeshTest, ShapesHaveUnitSize) {
  for (const NamedMesh& m : all_meshes()) {
    // The table takes its measurements from a TableShape and is not meant to be scaled from one
    // unit.
    if (std::string_view(m.name) == "table") continue;
    // The bounds start inverted, so the first vertex replaces both.
    glm::vec3 low(1e9f);
    glm::vec3 high(-1e9f);
    for (const engine::MeshVertex& vertex : m.mesh->vertices) {
      low = glm::min(low, vertex.position);
      high = glm::max(high, vertex.position);
    }
    EXPECT_NEAR(high.x - low.x, 1.0f, 1e-4f) << m.name;
    EXPECT_NEAR(high.z - low.z, 1.0f, 1e-4f) << m.name;
    EXPECT_NEAR(high.y - low.y, std::string_view(m.name) == "plane" ? 0.0f : 1.0f, 1e-4f) << m.name;
  }
}

TEST(MeshTest, TwoToneSphereSplitsAtTheEquator) {
  const auto mesh = engine::meshes::two_tone_sphere();
  // Slot 0 is the upper half. Vertices on the equator belong to both halves, so the tolerance
  // absorbs rounding around y = 0.
  for (std::size_t slot = 0; slot < 2; ++slot) {
    const engine::SubMesh sub = mesh->submeshes[slot];
    for (std::uint32_t k = sub.first_index; k < sub.first_index + sub.index_count; ++k) {
      const float y = mesh->vertices[mesh->indices[k]].position.y;
      if (slot == 0) {
        ASSERT_GE(y, -1e-5f) << "the upper half reaches below the equator";
      } else {
        ASSERT_LE(y, 1e-5f) << "the lower half reaches above the equator";
      }
    }
  }
}

TEST(MeshTest, TableSlotsFaceTheirWay) {
  // The table is centred on the origin with its surface at y = 0: width 4 allows x up to 2 either
  // way, length 8 allows z up to 4, and the base reaches down to -0.3.
  const engine::TableShape shape{
      .width = 4, .length = 8, .wall_height = 0.5f, .wall_thickness = 0.25f, .base_depth = 0.3f};
  const auto mesh = engine::meshes::table(shape);
  const auto slot_vertices = [&](engine::TableSlot slot) {
    const engine::SubMesh sub = mesh->submeshes[static_cast<std::size_t>(slot)];
    std::vector<engine::MeshVertex> found;
    for (std::uint32_t k = sub.first_index; k < sub.first_index + sub.index_count; ++k)
      found.push_back(mesh->vertices[mesh->indices[k]]);
    return found;
  };
  for (const auto& v : slot_vertices(engine::TableSlot::Surface)) {
    EXPECT_EQ(v.position.y, 0.0f);
    EXPECT_LE(std::abs(v.position.x), 2.0f);
    EXPECT_LE(std::abs(v.position.z), 4.0f);
  }
  // A wall vertex at x = 2 with normal (-1, 0, 0) gives -2. A negative product means the normal
  // points back towards the middle.
  for (const auto& v : slot_vertices(engine::TableSlot::WallInside))
    EXPECT_LT(glm::dot(v.normal, glm::vec3(v.position.x, 0, v.position.z)), 0.0f)
        << "inner walls face the middle";
  for (const auto& v : slot_vertices(engine::TableSlot::WallTop)) EXPECT_EQ(v.position.y, 0.5f);
  for (const auto& v : slot_vertices(engine::TableSlot::Outside)) EXPECT_GE(v.position.y, -0.3f);
}

TEST(MeshTest, BadTableSizesFallBackToTheDefaultTable) {
  // Only the width is invalid; the other fields keep their defaults.
  const auto bad = engine::meshes::table({.width = -1});
  const auto fine = engine::meshes::table();
  EXPECT_EQ(bad->vertices.size(), fine->vertices.size());
  EXPECT_EQ(bad->vertices.front().position, fine->vertices.front().position);
}

TEST(MeshRendererTest, MissingSlotsUseTheLastMaterial) {
  engine::FrameClock clock;
  engine::Scene scene{clock};
  auto& renderer = scene.create("ball").add_component<engine::MeshRenderer>();
  EXPECT_EQ(renderer.material_for_slot(3).color, glm::vec4(1.0f)) << "no materials: plain white";
  // Setting slot 1 on an empty list grows it to two entries, so slots may be filled in any order.
  renderer.set_material(1, {"lower", {0, 0, 1, 1}, "", false});
  EXPECT_EQ(renderer.materials().size(), 2u);
  renderer.set_material(0, {"upper", {1, 0, 0, 1}, "", false});
  EXPECT_EQ(renderer.material_for_slot(0).name, "upper");
  EXPECT_EQ(renderer.material_for_slot(1).name, "lower");
  // Slot 7 lies past the end of the list and takes the last entry.
  EXPECT_EQ(renderer.material_for_slot(7).name, "lower");
}

}  // namespace
