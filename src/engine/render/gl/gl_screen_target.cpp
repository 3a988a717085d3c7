/*
 * Keeps one offscreen framebuffer with colour and depth-stencil storage, and rebuilds all three
 * objects when the wanted size changes.
 */
#include "engine/render/gl/gl_screen_target.h"

#include <fmt/format.h>

#include "engine/log/log.h"

namespace engine {
namespace {

GlRenderbuffer make_storage(GLenum format, glm::ivec2 size) {
  GlRenderbuffer buffer = make_gl_renderbuffer();
  glBindRenderbuffer(GL_RENDERBUFFER, buffer.id());
  glRenderbufferStorage(GL_RENDERBUFFER, format, size.x, size.y);
  return buffer;
}

}  // namespace

bool GlScreenTarget::ensure(glm::ivec2 size) {
  // An unchanged size returns here without binding anything, so the caller has to bind the
  // framebuffer itself.
  if (framebuffer_ && size == size_) return true;
  framebuffer_ = make_gl_framebuffer();
  color_ = make_storage(GL_RGBA8, size);
  depth_ = make_storage(GL_DEPTH24_STENCIL8, size);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.id());
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_.id());
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_.id());
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    Log::error(fmt::format("cannot make a {}x{} frame buffer (status 0x{:x})", size.x, size.y, status));
    // Dropping the framebuffer makes the test at the top fail, so the next call tries again, even
    // at the same size.
    framebuffer_.reset();
    size_ = glm::ivec2(0);
    return false;
  }
  size_ = size;
  return true;
}

}  // namespace engine
