/*
 * Uploads a mesh's vertices and indices on first request and returns the same GPU copy afterwards.
 * Entries are keyed by the mesh's address and hold only a weak reference, so the cache does not
 * keep meshes alive. Copies of freed meshes stay until forget_unused() runs or their address is
 * reused.
 */
#include "engine/render/gl/gl_meshes.h"

#include <cstddef>

namespace engine {
namespace {

GlMesh upload(const std::shared_ptr<const Mesh>& mesh) {
  GlMesh gpu{mesh, make_gl_vertex_array(), make_gl_buffer(), make_gl_buffer()};
  // The vertex array must be bound first: it records the index buffer binding and the attribute
  // layout set below, so binding it alone restores them for drawing.
  glBindVertexArray(gpu.vertex_array.id());
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices.id());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices.size() * sizeof(MeshVertex)),
               mesh->vertices.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices.id());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(std::uint32_t)),
               mesh->indices.data(), GL_STATIC_DRAW);
  constexpr auto kStride = static_cast<GLsizei>(sizeof(MeshVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride, gl_buffer_offset(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, kStride, gl_buffer_offset(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, kStride, gl_buffer_offset(offsetof(MeshVertex, uv)));
  glBindVertexArray(0);
  return gpu;
}

}  // namespace

const GlMesh& GlMeshes::get(const std::shared_ptr<const Mesh>& mesh) {
  auto known = meshes_.find(mesh.get());
  // A live entry at this address is this mesh; an expired one is a freed mesh whose address came back.
  if (known != meshes_.end() && !known->second.source.expired()) return known->second;
  // emplace leaves an existing key untouched, so the stale entry has to go before the new copy can
  // take its place.
  if (known != meshes_.end()) meshes_.erase(known);
  return meshes_.emplace(mesh.get(), upload(mesh)).first->second;
}

void GlMeshes::forget_unused() {
  std::erase_if(meshes_, [](const auto& entry) { return entry.second.source.expired(); });
}

}  // namespace engine
