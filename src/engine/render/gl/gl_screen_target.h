#pragma once
// The offscreen framebuffer the GL renderer draws into at the Screen size; the window shows it,
// and screenshots read it.

#include <glm/glm.hpp>

#include "engine/render/gl/gl_objects.h"

namespace engine {

class GlScreenTarget {
 public:
  /// Makes the target `size` pixels unless it already is; false (logged) when the driver refuses.
  [[nodiscard]] bool ensure(glm::ivec2 size);
  [[nodiscard]] glm::ivec2 size() const noexcept { return size_; }
  [[nodiscard]] GLuint framebuffer() const noexcept { return framebuffer_.id(); }

 private:
  GlFramebuffer framebuffer_;
  GlRenderbuffer color_;
  GlRenderbuffer depth_;
  glm::ivec2 size_{0};
};

}  // namespace engine
