/*
 * Resolves a material for any slot number, even when the list is shorter than the mesh's slots.
 */
#include "engine/render/mesh_renderer.h"

#include <algorithm>

namespace engine {

const Material& MeshRenderer::material_for_slot(std::size_t slot) const {
  // Static because the function returns a reference, which must outlive the call.
  static const Material kPlain{};
  if (materials_.empty()) return kPlain;
  return materials_[std::min(slot, materials_.size() - 1)];
}

void MeshRenderer::set_material(std::size_t slot, Material material) {
  if (slot >= materials_.size())
    materials_.resize(slot + 1, materials_.empty() ? Material{} : materials_.back());
  materials_[slot] = std::move(material);
}

}  // namespace engine
