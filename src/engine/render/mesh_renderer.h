#pragma once
// Draws a mesh at its object's transform, one material per slot of the mesh.

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/component.h"

namespace engine {

class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(std::shared_ptr<const Mesh> mesh, std::vector<Material> materials)
      : mesh_(std::move(mesh)), materials_(std::move(materials)) {}

  [[nodiscard]] const std::shared_ptr<const Mesh>& mesh() const noexcept { return mesh_; }
  void set_mesh(std::shared_ptr<const Mesh> mesh) { mesh_ = std::move(mesh); }

  /// Materials by slot; a slot past the end uses the last material (white when there is none).
  [[nodiscard]] const std::vector<Material>& materials() const noexcept { return materials_; }
  void set_materials(std::vector<Material> materials) { materials_ = std::move(materials); }
  [[nodiscard]] const Material& material_for_slot(std::size_t slot) const;
  /// Replaces the material of `slot`, growing the list (with copies of the last) when needed.
  void set_material(std::size_t slot, Material material);

 private:
  std::shared_ptr<const Mesh> mesh_;
  std::vector<Material> materials_;
};

}  // namespace engine
