#pragma once
// Owners of GL object names (buffers, vertex arrays, textures, framebuffers, renderbuffers):
// move-only, deleting their object when they go. Only valid while the GL context is current.

#include <epoxy/gl.h>

#include <cstddef>
#include <cstdint>
#include <utility>

namespace engine {

template <void (*Delete)(GLuint)>
class GlName {
 public:
  GlName() = default;
  explicit GlName(GLuint id) noexcept : id_(id) {}
  GlName(const GlName&) = delete;
  GlName& operator=(const GlName&) = delete;
  GlName(GlName&& other) noexcept : id_(std::exchange(other.id_, 0)) {}
  GlName& operator=(GlName&& other) noexcept {
    if (this != &other) {
      reset();
      id_ = std::exchange(other.id_, 0);
    }
    return *this;
  }
  ~GlName() { reset(); }

  [[nodiscard]] GLuint id() const noexcept { return id_; }
  explicit operator bool() const noexcept { return id_ != 0; }
  void reset() noexcept {
    if (id_ != 0) Delete(id_);
    id_ = 0;
  }

 private:
  GLuint id_ = 0;
};

void delete_gl_buffer(GLuint id);
void delete_gl_vertex_array(GLuint id);
void delete_gl_texture(GLuint id);
void delete_gl_framebuffer(GLuint id);
void delete_gl_renderbuffer(GLuint id);
void delete_gl_program(GLuint id);

using GlBuffer = GlName<delete_gl_buffer>;
using GlVertexArray = GlName<delete_gl_vertex_array>;
using GlTexture = GlName<delete_gl_texture>;
using GlFramebuffer = GlName<delete_gl_framebuffer>;
using GlRenderbuffer = GlName<delete_gl_renderbuffer>;
using GlProgramName = GlName<delete_gl_program>;

/// A byte offset into the bound buffer, in the pointer form GL takes it.
[[nodiscard]] inline const void* gl_buffer_offset(std::size_t bytes) noexcept {
  return reinterpret_cast<const void*>(
      static_cast<std::uintptr_t>(bytes));  // NOLINT(performance-no-int-to-ptr)
}

/// New, empty GL objects.
[[nodiscard]] GlBuffer make_gl_buffer();
[[nodiscard]] GlVertexArray make_gl_vertex_array();
[[nodiscard]] GlTexture make_gl_texture();
[[nodiscard]] GlFramebuffer make_gl_framebuffer();
[[nodiscard]] GlRenderbuffer make_gl_renderbuffer();

}  // namespace engine
