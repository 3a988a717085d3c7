/*
 * Works out widget rects from anchors, pivot and size delta, and moves transforms when the parent
 * rect changes. A size asks for the parent's rect, which may ask its own parent in turn, up to a
 * root canvas. Sizes and placements are remembered under a LayoutStamp; settings_changed() drops a
 * rect's own stamps and, if it has children, raises the shared version that outdates the others.
 * Positions must be brought up to date from the top down before a screen rect is worked out, which
 * place_chain() does.
 */
#include "engine/ui/rect_layout.h"

#include <atomic>

#include "engine/render/screen.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"

namespace engine {
namespace {

std::atomic<std::uint64_t> layout_changes{0};

// Places the root canvas and every rect from the top of the hierarchy down to `object`.
void place_chain(GameObject& object) {
  // Parents go first, because a child's place on the screen depends on every transform above it.
  if (Transform* parent = object.transform().parent()) place_chain(parent->game_object());
  if (Canvas* canvas = object.get_component<Canvas>(); canvas && canvas->is_root())
    canvas->place_over_screen();
  else if (RectLayout* layout = object.get_component<RectLayout>())
    layout->follow_parent();
}

[[nodiscard]] Rect2D parent_rect(const Transform& transform) {
  // Only the direct parent counts: one without a layout gives a default rect, even when a canvas
  // lies further up.
  const Transform* parent = transform.parent();
  if (!parent) return {};
  return layout_rect(parent->game_object()).value_or(Rect2D{});
}

}  // namespace

std::uint64_t layout_version() noexcept { return layout_changes.load(std::memory_order_relaxed); }

void note_layout_change() noexcept { layout_changes.fetch_add(1, std::memory_order_relaxed); }

LayoutStamp layout_stamp(const Component& component) noexcept {
  const Scene& scene = component.scene();
  return {scene.id(), scene.structure_version(), layout_version(), Screen::size()};
}

void RectLayout::settings_changed() noexcept {
  // A rect without children moves only itself: the others keep what they worked out.
  if (!transform().children().empty()) note_layout_change();
  // Default stamps have scene id 0, which matches no scene, so the next use works everything out
  // again.
  followed_ = size_stamp_ = chain_placed_ = LayoutStamp{};
}

void RectLayout::set_anchors(glm::vec2 min, glm::vec2 max) {
  // Catches up with the parent under the old anchors first, so that the shift below comes from the
  // new anchors alone.
  follow_parent();
  anchor_min_ = glm::clamp(min, 0.0f, 1.0f);
  anchor_max_ = glm::clamp(max, 0.0f, 1.0f);
  // Must precede the second follow_parent(), which would otherwise find its stamp current and move
  // nothing.
  settings_changed();
  // In a parent reaching from -100 to 100, anchors going from 0.5 to 0 move the reference from 0
  // to -100, and the transform moves by -100 with it.
  follow_parent();
}

void RectLayout::set_pivot(glm::vec2 pivot) {
  follow_parent();
  pivot_ = pivot;
  settings_changed();
  follow_parent();
}

void RectLayout::set_size_delta(glm::vec2 size_delta) noexcept {
  size_delta_ = size_delta;
  settings_changed();
}

glm::vec2 RectLayout::anchored_position() {
  // reference_ is current only after this call.
  follow_parent();
  return glm::vec2(transform().local_position()) - reference_;
}

void RectLayout::set_anchored_position(glm::vec2 position) {
  follow_parent();
  const glm::vec2 local = reference_ + position;
  transform().set_local_position({local, transform().local_position().z});
}

glm::vec2 RectLayout::size() const {
  const LayoutStamp now = layout_stamp(*this);
  if (now != size_stamp_) {
    size_ = size_within(parent_rect(transform()));
    size_stamp_ = now;
  }
  return size_;
}

glm::vec2 RectLayout::size_within(const Rect2D& parent) const {
  // With a parent 200 wide, anchors 0.25 and 0.75 and a delta of 10, the width is 200 * 0.5 + 10 =
  // 110. A negative delta larger than the span gives 0.
  return glm::max(parent.size() * (anchor_max_ - anchor_min_) + size_delta_, 0.0f);
}

void RectLayout::set_size(glm::vec2 size) {
  const glm::vec2 parent_size = parent_rect(transform()).size();
  // The inverse of size_within(): a width of 150 under a span of 100 needs a delta of 50.
  size_delta_ = size - parent_size * (anchor_max_ - anchor_min_);
  settings_changed();
}

Rect2D RectLayout::rect() const { return rect_of(size()); }

Rect2D RectLayout::rect_within(const Rect2D& parent) const { return rect_of(size_within(parent)); }

// A width of 100 with pivot 0.25 reaches from -25 to 75.
Rect2D RectLayout::rect_of(glm::vec2 extent) const { return {-extent * pivot_, extent * (1.0f - pivot_)}; }

Rect2D RectLayout::screen_rect() {
  place_chain(game_object());
  return to_screen(transform(), rect());
}

void RectLayout::follow_parent() {
  const LayoutStamp now = layout_stamp(*this);
  if (now == followed_) return;
  follow_parent_within(parent_rect(transform()));
  followed_ = now;
}

void RectLayout::follow_parent_within(const Rect2D& parent_layout) {
  Transform* parent_transform = transform().parent();
  GameObject* parent = parent_transform ? &parent_transform->game_object() : nullptr;
  const glm::vec2 reference = anchor_reference(parent_layout);
  if (!placed_ || placed_parent_.get() != parent) {
    // A new parent: the transform's position as it stands is the truth.
    placed_ = true;
    placed_parent_ = parent;
    reference_ = reference;
    return;
  }
  if (reference == reference_) return;
  const glm::vec3 local = transform().local_position();
  // Position and reference move by the same amount, so their difference, the anchored position,
  // stays; z is untouched.
  transform().set_local_position(local + glm::vec3(reference - reference_, 0.0f));
  reference_ = reference;
}

glm::vec2 RectLayout::anchor_reference(const Rect2D& parent) const {
  // The pivot picks the point between the two anchors: anchors 0 and 1 with pivot 0.5 give the
  // middle of the parent.
  return parent.min + parent.size() * glm::mix(anchor_min_, anchor_max_, pivot_);
}

std::optional<Rect2D> layout_rect(const GameObject& object) {
  if (const Canvas* canvas = object.get_component<Canvas>(); canvas && canvas->is_root())
    return canvas->rect();
  if (const RectLayout* layout = object.get_component<RectLayout>()) return layout->rect();
  return std::nullopt;
}

void place_layout(GameObject& object) {
  if (RectLayout* layout = object.get_component<RectLayout>())
    place_layout(*layout);
  else
    place_chain(object);
}

void place_layout(RectLayout& layout) {
  if (layout.chain_placed_ == layout_stamp(layout)) return;
  place_chain(layout.game_object());
  // Read anew after placing, so that a version raised on the way does not outdate this stamp at
  // once.
  layout.chain_placed_ = layout_stamp(layout);
}

Rect2D to_screen(const Transform& transform, const Rect2D& local) {
  const glm::vec2 centre_local = (local.min + local.max) * 0.5f;
  const glm::vec2 centre = glm::vec2(transform.transform_point({centre_local, 0.0f}));
  // A negative scale mirrors the rect; without abs() it would swap min and max. A width of 100 at
  // scale -2 gives a half width of 100.
  const glm::vec2 half = local.size() * 0.5f * glm::abs(glm::vec2(transform.lossy_scale()));
  return {centre - half, centre + half};
}

std::optional<Rect2D> layout_screen_rect(GameObject& object) {
  const std::optional<Rect2D> local = layout_rect(object);
  if (!local) return std::nullopt;
  place_chain(object);
  return to_screen(object.transform(), *local);
}

}  // namespace engine
