/*
 * Supplies the deleters that the GlName owner types take as template arguments, and the factories
 * that wrap freshly generated names in them. Each call acts on the current GL context. The
 * factories only reserve a name; buffers, textures and the rest get their state once the caller
 * binds them.
 */
#include "engine/render/gl/gl_objects.h"

namespace engine {

void delete_gl_buffer(GLuint id) { glDeleteBuffers(1, &id); }
void delete_gl_vertex_array(GLuint id) { glDeleteVertexArrays(1, &id); }
void delete_gl_texture(GLuint id) { glDeleteTextures(1, &id); }
void delete_gl_framebuffer(GLuint id) { glDeleteFramebuffers(1, &id); }
void delete_gl_renderbuffer(GLuint id) { glDeleteRenderbuffers(1, &id); }
void delete_gl_program(GLuint id) { glDeleteProgram(id); }

GlBuffer make_gl_buffer() {
  GLuint id = 0;
  glGenBuffers(1, &id);
  return GlBuffer(id);
}

GlVertexArray make_gl_vertex_array() {
  GLuint id = 0;
  glGenVertexArrays(1, &id);
  return GlVertexArray(id);
}

GlTexture make_gl_texture() {
  GLuint id = 0;
  glGenTextures(1, &id);
  return GlTexture(id);
}

GlFramebuffer make_gl_framebuffer() {
  GLuint id = 0;
  glGenFramebuffers(1, &id);
  return GlFramebuffer(id);
}

GlRenderbuffer make_gl_renderbuffer() {
  GLuint id = 0;
  glGenRenderbuffers(1, &id);
  return GlRenderbuffer(id);
}

}  // namespace engine
