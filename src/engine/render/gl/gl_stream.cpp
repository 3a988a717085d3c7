/*
 * Sends CPU-built triangles to GL through one vertex array and one buffer that is refilled for
 * each draw.
 */
#include "engine/render/gl/gl_stream.h"

#include <cstddef>

namespace engine {

GlStream::GlStream() : vertex_array_(make_gl_vertex_array()), buffer_(make_gl_buffer()) {
  // The vertex array records the layout and the buffer it reads from. Locations 0, 1 and 2 must
  // match position, uv and colour in the flat vertex shader.
  glBindVertexArray(vertex_array_.id());
  glBindBuffer(GL_ARRAY_BUFFER, buffer_.id());
  constexpr auto kStride = static_cast<GLsizei>(sizeof(WorldVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride, gl_buffer_offset(offsetof(WorldVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, kStride, gl_buffer_offset(offsetof(WorldVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, kStride, gl_buffer_offset(offsetof(WorldVertex, color)));
  glBindVertexArray(0);
}

void GlStream::draw(std::span<const WorldVertex> vertices) {
  if (vertices.empty()) return;
  glBindVertexArray(vertex_array_.id());
  // Binding a vertex array does not restore GL_ARRAY_BUFFER, so the upload needs its own bind.
  glBindBuffer(GL_ARRAY_BUFFER, buffer_.id());
  // A fresh store each time, so the driver need not wait for the previous draw to finish with it.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size_bytes()), vertices.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
  glBindVertexArray(0);
}

}  // namespace engine
