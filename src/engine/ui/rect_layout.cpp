#include "engine/ui/rect_layout.h"

#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"

namespace engine {
namespace {

// Places the root canvas and every rect from the top of the hierarchy down to `object`.
void place_chain(GameObject& object) {
  if (Transform* parent = object.transform().parent()) place_chain(parent->game_object());
  if (Canvas* canvas = object.get_component<Canvas>(); canvas && canvas->is_root())
    canvas->place_over_screen();
  else if (RectLayout* layout = object.get_component<RectLayout>())
    layout->follow_parent();
}

[[nodiscard]] Rect2D to_screen(const Transform& transform, const Rect2D& local) {
  const glm::vec2 centre_local = (local.min + local.max) * 0.5f;
  const glm::vec2 centre = glm::vec2(transform.transform_point({centre_local, 0.0f}));
  const glm::vec2 half = local.size() * 0.5f * glm::abs(glm::vec2(transform.lossy_scale()));
  return {centre - half, centre + half};
}

[[nodiscard]] Rect2D parent_rect(const Transform& transform) {
  const Transform* parent = transform.parent();
  if (!parent) return {};
  return layout_rect(parent->game_object()).value_or(Rect2D{});
}

}  // namespace

void RectLayout::set_anchors(glm::vec2 min, glm::vec2 max) {
  follow_parent();
  anchor_min_ = glm::clamp(min, 0.0f, 1.0f);
  anchor_max_ = glm::clamp(max, 0.0f, 1.0f);
  follow_parent();
}

void RectLayout::set_pivot(glm::vec2 pivot) {
  follow_parent();
  pivot_ = pivot;
  follow_parent();
}

glm::vec2 RectLayout::anchored_position() {
  follow_parent();
  return glm::vec2(transform().local_position()) - reference_;
}

void RectLayout::set_anchored_position(glm::vec2 position) {
  follow_parent();
  const glm::vec2 local = reference_ + position;
  transform().set_local_position({local, transform().local_position().z});
}

glm::vec2 RectLayout::size() const {
  const glm::vec2 parent_size = parent_rect(transform()).size();
  return glm::max(parent_size * (anchor_max_ - anchor_min_) + size_delta_, 0.0f);
}

void RectLayout::set_size(glm::vec2 size) {
  const glm::vec2 parent_size = parent_rect(transform()).size();
  size_delta_ = size - parent_size * (anchor_max_ - anchor_min_);
}

Rect2D RectLayout::rect() const {
  const glm::vec2 extent = size();
  return {-extent * pivot_, extent * (1.0f - pivot_)};
}

Rect2D RectLayout::screen_rect() {
  place_chain(game_object());
  return to_screen(transform(), rect());
}

void RectLayout::follow_parent() {
  Transform* parent_transform = transform().parent();
  GameObject* parent = parent_transform ? &parent_transform->game_object() : nullptr;
  const glm::vec2 reference = anchor_reference();
  if (!placed_ || placed_parent_.get() != parent) {
    // A new parent: the transform's position as it stands is the truth.
    placed_ = true;
    placed_parent_ = parent;
    reference_ = reference;
    return;
  }
  if (reference == reference_) return;
  const glm::vec3 local = transform().local_position();
  transform().set_local_position(local + glm::vec3(reference - reference_, 0.0f));
  reference_ = reference;
}

glm::vec2 RectLayout::anchor_reference() const {
  const Rect2D parent = parent_rect(transform());
  return parent.min + parent.size() * glm::mix(anchor_min_, anchor_max_, pivot_);
}

std::optional<Rect2D> layout_rect(const GameObject& object) {
  if (const Canvas* canvas = object.get_component<Canvas>(); canvas && canvas->is_root())
    return canvas->rect();
  if (const RectLayout* layout = object.get_component<RectLayout>()) return layout->rect();
  return std::nullopt;
}

std::optional<Rect2D> layout_screen_rect(GameObject& object) {
  const std::optional<Rect2D> local = layout_rect(object);
  if (!local) return std::nullopt;
  place_chain(object);
  return to_screen(object.transform(), *local);
}

}  // namespace engine
