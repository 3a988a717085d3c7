#pragma once
// What the GL renderer draws on: something whose OpenGL 3.3 core context is current, with the
// size of its default framebuffer and a way to show what was drawn there (the desktop window).

#include <glm/glm.hpp>

namespace engine {

class GlSurface {
 public:
  virtual ~GlSurface() = default;

  /// The default framebuffer's size in pixels.
  [[nodiscard]] virtual glm::ivec2 drawable_size() const = 0;
  /// Shows what was drawn to the default framebuffer.
  virtual void swap() = 0;
};

}  // namespace engine
