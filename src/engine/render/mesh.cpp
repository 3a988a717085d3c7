/*
 * Builds the built-in shapes as indexed triangles grouped into material slots. Each build function
 * feeds a MeshBuilder: it opens a slot, adds vertices and triangles, and finish() closes the last
 * slot and hands the mesh over as shared and immutable. The builder fixes the winding from the
 * vertex normals, so the shapes need correct normals but not a correct corner order. The fixed
 * shapes are built on first request and shared from then on, while a table is built anew on each
 * call.
 */
#include "engine/render/mesh.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/log/log.h"

namespace engine::meshes {
namespace {

constexpr int kSphereSegments = 24;
constexpr int kSphereRings = 16;  // even, so that the equator is a ring
constexpr int kCylinderSegments = 24;

// Collects vertices and triangles slot by slot; every triangle is turned to face along its normals.
class MeshBuilder {
 public:
  // Triangles belong to the slot opened last, and any added before the first call would lie in no
  // submesh. The count stays 0 until the slot is closed.
  void begin_slot() {
    close_slot();
    mesh_.submeshes.push_back({static_cast<std::uint32_t>(mesh_.indices.size()), 0});
  }

  std::uint32_t vertex(glm::vec3 position, glm::vec3 normal, glm::vec2 uv) {
    mesh_.vertices.push_back({position, normal, uv});
    return static_cast<std::uint32_t>(mesh_.vertices.size() - 1);
  }

  // Keeps the winding rule of the mesh: the cross product of the edges must agree with the summed
  // vertex normals, otherwise two corners are swapped. A triangle in the xz plane whose cross
  // product points to -y while its normals point to +y is stored as a, c, b.
  void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const glm::vec3 pa = mesh_.vertices[a].position;
    const glm::vec3 face = glm::cross(mesh_.vertices[b].position - pa, mesh_.vertices[c].position - pa);
    // The squared length is four times the squared area. A tolerance is needed because sin(pi) in
    // floats is not exactly 0, so the bottom pole's points differ slightly. Skipped triangles
    // leave their vertices in the mesh.
    if (glm::dot(face, face) < 1e-12f) return;  // the sphere's poles make zero-area triangles
    const glm::vec3 normals = mesh_.vertices[a].normal + mesh_.vertices[b].normal + mesh_.vertices[c].normal;
    if (glm::dot(face, normals) < 0.0f) std::swap(b, c);
    mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
  }

  // Corners in the order bottom-left, bottom-right, top-right, top-left of a picture laid on it.
  void quad(const std::array<glm::vec3, 4>& corners, glm::vec3 normal) {
    // v runs downwards, so the bottom corners have v = 1.
    constexpr std::array<glm::vec2, 4> kUvs{glm::vec2(0, 1), glm::vec2(1, 1), glm::vec2(1, 0),
                                            glm::vec2(0, 0)};
    std::array<std::uint32_t, 4> ids{};
    for (std::size_t i = 0; i < 4; ++i) ids[i] = vertex(corners[i], normal, kUvs[i]);
    triangle(ids[0], ids[1], ids[2]);
    triangle(ids[0], ids[2], ids[3]);
  }

  // An axis-aligned box face: centre, outward normal, and half extents along the face's two axes.
  void face(glm::vec3 centre, glm::vec3 normal, glm::vec3 half_u, glm::vec3 half_v) {
    quad({centre - half_u - half_v, centre + half_u - half_v, centre + half_u + half_v,
          centre - half_u + half_v},
         normal);
  }

  // Moves the mesh out, so the builder is spent afterwards.
  [[nodiscard]] std::shared_ptr<const Mesh> finish() {
    close_slot();
    return std::make_shared<const Mesh>(std::move(mesh_));
  }

 private:
  void close_slot() {
    if (mesh_.submeshes.empty()) return;
    SubMesh& last = mesh_.submeshes.back();
    // The slot ends where the indices end now, so this must run before the next slot's triangles
    // are added. In the two-tone sphere the upper half has 8 * 24 * 2 - 24 = 360 triangles, so
    // slot 0 counts 1080 indices and slot 1 starts at 1080.
    last.index_count = static_cast<std::uint32_t>(mesh_.indices.size()) - last.first_index;
  }

  Mesh mesh_;
};

// Rings run from the top pole (0) to the bottom pole; a slot starts at each ring in `slot_starts`.
std::shared_ptr<const Mesh> build_sphere(std::initializer_list<int> slot_starts) {
  MeshBuilder builder;
  for (int ring = 0; ring <= kSphereRings; ++ring) {
    const float phi = glm::pi<float>() * static_cast<float>(ring) / kSphereRings;
    // The last column repeats the first one's positions with u = 1 instead of 0. Sharing those
    // vertices would squeeze the whole picture backwards into the last segment.
    for (int segment = 0; segment <= kSphereSegments; ++segment) {
      const float theta = glm::two_pi<float>() * static_cast<float>(segment) / kSphereSegments;
      const glm::vec3 normal(std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta));
      builder.vertex(
          normal * 0.5f, normal,
          {static_cast<float>(segment) / kSphereSegments, static_cast<float>(ring) / kSphereRings});
    }
  }
  // A ring holds 25 vertices, the seam's twin included: ring 8, segment 3 is vertex 8 * 25 + 3 =
  // 203. This matches the order in which the loop above adds them.
  const auto at = [](int ring, int segment) {
    return static_cast<std::uint32_t>(ring * (kSphereSegments + 1) + segment);
  };
  for (int ring = 0; ring < kSphereRings; ++ring) {
    for (int start : slot_starts)
      if (ring == start) builder.begin_slot();
    for (int segment = 0; segment < kSphereSegments; ++segment) {
      builder.triangle(at(ring, segment), at(ring + 1, segment), at(ring + 1, segment + 1));
      builder.triangle(at(ring, segment), at(ring + 1, segment + 1), at(ring, segment + 1));
    }
  }
  return builder.finish();
}

// Faces share no vertices: each corner needs a separate normal and uv for each of its three faces,
// which makes 24 vertices.
std::shared_ptr<const Mesh> build_box() {
  MeshBuilder builder;
  builder.begin_slot();
  const glm::vec3 x(0.5f, 0.0f, 0.0f);
  const glm::vec3 y(0.0f, 0.5f, 0.0f);
  const glm::vec3 z(0.0f, 0.0f, 0.5f);
  builder.face(y, {0, 1, 0}, x, z);
  builder.face(-y, {0, -1, 0}, x, -z);
  builder.face(-z, {0, 0, -1}, x, y);
  builder.face(z, {0, 0, 1}, -x, y);
  builder.face(x, {1, 0, 0}, z, y);
  builder.face(-x, {-1, 0, 0}, -z, y);
  return builder.finish();
}

std::shared_ptr<const Mesh> build_plane() {
  MeshBuilder builder;
  builder.begin_slot();
  builder.face({0, 0, 0}, {0, 1, 0}, {0.5f, 0, 0}, {0, 0, 0.5f});
  return builder.finish();
}

// A fan of triangles round a centre vertex. The rim has its own vertices because the side's
// normals point outwards, not along the axis.
void add_cap(MeshBuilder& builder, float y, glm::vec3 normal) {
  const std::uint32_t centre = builder.vertex({0, y, 0}, normal, {0.5f, 0.5f});
  std::uint32_t previous = 0;
  for (int segment = 0; segment <= kCylinderSegments; ++segment) {
    const float theta = glm::two_pi<float>() * static_cast<float>(segment) / kCylinderSegments;
    const glm::vec2 c(std::cos(theta), std::sin(theta));
    // The uv cuts a disc out of the picture: the rim point at angle 0 gets (1, 0.5), and the
    // centre has (0.5, 0.5).
    const std::uint32_t id = builder.vertex({c.x * 0.5f, y, c.y * 0.5f}, normal, 0.5f + c * 0.5f);
    if (segment > 0) builder.triangle(centre, previous, id);
    previous = id;
  }
}

std::shared_ptr<const Mesh> build_cylinder() {
  MeshBuilder builder;
  builder.begin_slot();
  std::uint32_t previous_bottom = 0;
  std::uint32_t previous_top = 0;
  // One step more than there are segments, so that the seam has vertices with both u = 0 and u =
  // 1.
  for (int segment = 0; segment <= kCylinderSegments; ++segment) {
    const float u = static_cast<float>(segment) / kCylinderSegments;
    const float theta = glm::two_pi<float>() * u;
    const glm::vec3 normal(std::cos(theta), 0.0f, std::sin(theta));
    const std::uint32_t bottom = builder.vertex(normal * 0.5f + glm::vec3(0, -0.5f, 0), normal, {u, 1.0f});
    const std::uint32_t top = builder.vertex(normal * 0.5f + glm::vec3(0, 0.5f, 0), normal, {u, 0.0f});
    if (segment > 0) {
      builder.triangle(previous_bottom, bottom, top);
      builder.triangle(previous_bottom, top, previous_top);
    }
    previous_bottom = bottom;
    previous_top = top;
  }
  add_cap(builder, 0.5f, {0, 1, 0});
  add_cap(builder, -0.5f, {0, -1, 0});
  return builder.finish();
}

// The i values are half sizes to the inner faces of the walls, the o values to the outer ones. The
// slots must be opened in the order of TableSlot, whose values are used as slot numbers.
std::shared_ptr<const Mesh> build_table(const TableShape& s) {
  const float iw = s.width * 0.5f;
  const float il = s.length * 0.5f;
  const float ow = iw + s.wall_thickness;
  const float ol = il + s.wall_thickness;
  const float h = s.wall_height;
  // The outside runs from -base_depth up to the wall's top. With height 0.5 and base 0.4 its
  // centre is 0.05 and its half height 0.45, which spans -0.4 to 0.5.
  const float mid_h = (h - s.base_depth) * 0.5f;
  const float half_h = (h + s.base_depth) * 0.5f;
  MeshBuilder b;
  b.begin_slot();  // Surface
  b.face({0, 0, 0}, {0, 1, 0}, {iw, 0, 0}, {0, 0, il});
  // With a wall height of 0 these faces have no area and are dropped, but the slot remains, empty,
  // so later slots keep their numbers.
  b.begin_slot();  // WallInside
  b.face({-iw, h * 0.5f, 0}, {1, 0, 0}, {0, 0, il}, {0, h * 0.5f, 0});
  b.face({iw, h * 0.5f, 0}, {-1, 0, 0}, {0, 0, -il}, {0, h * 0.5f, 0});
  b.face({0, h * 0.5f, -il}, {0, 0, 1}, {-iw, 0, 0}, {0, h * 0.5f, 0});
  b.face({0, h * 0.5f, il}, {0, 0, -1}, {iw, 0, 0}, {0, h * 0.5f, 0});
  b.begin_slot();  // WallTop: long strips over the sides, short ones between them at the ends
  // For width 6 and thickness 0.3 the strip's centre is at 3.15 with half width 0.15, covering 3
  // to 3.3. The end strips stop at iw, so the corners are not covered twice.
  const float side_mid = (iw + ow) * 0.5f;
  const float end_mid = (il + ol) * 0.5f;
  const float half_t = s.wall_thickness * 0.5f;
  b.face({-side_mid, h, 0}, {0, 1, 0}, {half_t, 0, 0}, {0, 0, ol});
  b.face({side_mid, h, 0}, {0, 1, 0}, {half_t, 0, 0}, {0, 0, ol});
  b.face({0, h, -end_mid}, {0, 1, 0}, {iw, 0, 0}, {0, 0, half_t});
  b.face({0, h, end_mid}, {0, 1, 0}, {iw, 0, 0}, {0, 0, half_t});
  b.begin_slot();  // Outside
  b.face({-ow, mid_h, 0}, {-1, 0, 0}, {0, 0, -ol}, {0, half_h, 0});
  b.face({ow, mid_h, 0}, {1, 0, 0}, {0, 0, ol}, {0, half_h, 0});
  b.face({0, mid_h, -ol}, {0, 0, -1}, {ow, 0, 0}, {0, half_h, 0});
  b.face({0, mid_h, ol}, {0, 0, 1}, {-ow, 0, 0}, {0, half_h, 0});
  b.face({0, -s.base_depth, 0}, {0, -1, 0}, {ow, 0, 0}, {0, 0, -ol});
  return b.finish();
}

}  // namespace

std::shared_ptr<const Mesh> sphere() {
  // A function-local static is initialised once, even with several threads calling, and callers
  // can share the mesh because it is const.
  static const std::shared_ptr<const Mesh> mesh = build_sphere({0});
  return mesh;
}

std::shared_ptr<const Mesh> two_tone_sphere() {
  // Ring 8 of 16 is the equator, where the second slot begins.
  static const std::shared_ptr<const Mesh> mesh = build_sphere({0, kSphereRings / 2});
  return mesh;
}

std::shared_ptr<const Mesh> box() {
  static const std::shared_ptr<const Mesh> mesh = build_box();
  return mesh;
}

std::shared_ptr<const Mesh> plane() {
  static const std::shared_ptr<const Mesh> mesh = build_plane();
  return mesh;
}

std::shared_ptr<const Mesh> cylinder() {
  static const std::shared_ptr<const Mesh> mesh = build_cylinder();
  return mesh;
}

std::shared_ptr<const Mesh> table(const TableShape& shape) {
  // Width and length must be above 0, while walls and base may be 0. A NaN fails its comparison
  // and is refused too. One bad size replaces the whole shape, not just that size.
  const bool sound = shape.width > 0.0f && shape.length > 0.0f && shape.wall_height >= 0.0f &&
                     shape.wall_thickness >= 0.0f && shape.base_depth >= 0.0f;
  if (sound) return build_table(shape);
  Log::error(
      fmt::format("meshes::table: sizes {}x{}, walls {} high and {} thick, base {} deep are not all "
                  "positive; using the default table",
                  shape.width, shape.length, shape.wall_height, shape.wall_thickness, shape.base_depth));
  return build_table(TableShape{});
}

}  // namespace engine::meshes
