#pragma once
// GPU copies of meshes, made on first draw and dropped once the mesh itself is gone.

#include <memory>
#include <unordered_map>

#include "engine/render/gl/gl_objects.h"
#include "engine/render/mesh.h"

namespace engine {

struct GlMesh {
  std::weak_ptr<const Mesh> source;
  GlVertexArray vertex_array;
  GlBuffer vertices;
  GlBuffer indices;
};

class GlMeshes {
 public:
  /// The GPU copy of `mesh`, uploading it when new.
  [[nodiscard]] const GlMesh& get(const std::shared_ptr<const Mesh>& mesh);
  /// Drops the copies of meshes that no longer exist.
  void forget_unused();

 private:
  std::unordered_map<const Mesh*, GlMesh> meshes_;
};

}  // namespace engine
