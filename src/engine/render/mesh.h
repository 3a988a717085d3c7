#pragma once
// Triangle meshes split into material slots, and the built-in low-poly shapes the game draws with.
// Triangles wind so that (b - a) x (c - a) points out of the surface.

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace engine {

struct MeshVertex {
  glm::vec3 position{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  glm::vec2 uv{0.0f};  // v = 0 is the top row of a picture
};

/// The triangles of one material slot: a range of the mesh's indices.
struct SubMesh {
  std::uint32_t first_index = 0;
  std::uint32_t index_count = 0;
};

struct Mesh {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;
  std::vector<SubMesh> submeshes;  // one per material slot

  [[nodiscard]] std::size_t slot_count() const noexcept { return submeshes.size(); }
};

/// Sizes of the table mesh: a playing surface at y = 0 framed by four walls.
struct TableShape {
  float width = 6.0f;        // inside, along x
  float length = 10.0f;      // inside, along z
  float wall_height = 0.5f;  // above the surface
  float wall_thickness = 0.3f;
  float base_depth = 0.4f;  // below the surface
};

/// Material slots of the table mesh.
enum class TableSlot : std::uint32_t { Surface = 0, WallInside = 1, WallTop = 2, Outside = 3 };

namespace meshes {

/// A sphere of diameter 1 about the origin, one slot.
[[nodiscard]] std::shared_ptr<const Mesh> sphere();
/// The same sphere in two slots: 0 is the upper half (y >= 0), 1 the lower half.
[[nodiscard]] std::shared_ptr<const Mesh> two_tone_sphere();
/// A cube of side 1 about the origin.
[[nodiscard]] std::shared_ptr<const Mesh> box();
/// A 1 x 1 square in the xz plane facing +y.
[[nodiscard]] std::shared_ptr<const Mesh> plane();
/// A cylinder of diameter 1 and height 1 about the origin, its axis along y.
[[nodiscard]] std::shared_ptr<const Mesh> cylinder();
/// A table in the four slots of TableSlot.
[[nodiscard]] std::shared_ptr<const Mesh> table(const TableShape& shape = {});

}  // namespace meshes
}  // namespace engine
