#pragma once
// Draws triangles built on the CPU each frame (world strips and quads, interface quads and text)
// from one streaming vertex buffer, for the flat program.

#include <span>

#include "engine/render/gl/gl_objects.h"
#include "engine/render/world_geometry.h"

namespace engine {

class GlStream {
 public:
  GlStream();
  /// Uploads `vertices` (three per triangle) and draws them with the bound program and texture.
  void draw(std::span<const WorldVertex> vertices);

 private:
  GlVertexArray vertex_array_;
  GlBuffer buffer_;
};

}  // namespace engine
