#pragma once
// A widget's rectangle inside its parent's: anchors (fractions of the parent rect), a pivot
// (fraction of its own rect), the anchored position of the pivot and the size delta, as rect
// transforms usually have. The Transform keeps the truth about position: its local position is
// the pivot in the parent's layout units (origin at the parent's pivot); a parent that changes
// size moves the children so that their anchored positions stay. Local scale scales the rect
// about the pivot; rotation is drawn but ignored for hit-testing.

#include <cstdint>
#include <glm/glm.hpp>
#include <optional>

#include "engine/render/draw_list_2d.h"
#include "engine/scene/component.h"
#include "engine/scene/life.h"

namespace engine {

class GameObject;

/// Changes whenever any rect's anchors, pivot or size or any canvas's scaling changes.
[[nodiscard]] std::uint64_t layout_version() noexcept;
void note_layout_change() noexcept;

/// What every layout rect depends on besides its own settings: the scene's hierarchy, all
/// layout settings and the screen. Equal stamps: a rect computed under one still holds.
struct LayoutStamp {
  std::uint64_t scene = 0;  // no scene has id 0
  std::uint64_t structure = 0;
  std::uint64_t layout = 0;
  glm::ivec2 screen{0};
  bool operator==(const LayoutStamp&) const = default;
};
[[nodiscard]] LayoutStamp layout_stamp(const Component& component) noexcept;

class RectLayout : public Component {
 public:
  [[nodiscard]] glm::vec2 anchor_min() const noexcept { return anchor_min_; }
  [[nodiscard]] glm::vec2 anchor_max() const noexcept { return anchor_max_; }
  /// Anchors in 0..1 of the parent rect (clamped); the anchored position stays where it was.
  void set_anchors(glm::vec2 min, glm::vec2 max);
  [[nodiscard]] glm::vec2 pivot() const noexcept { return pivot_; }
  /// Pivot in 0..1 of this rect, (0.5, 0.5) is the centre; the anchored position stays.
  void set_pivot(glm::vec2 pivot);
  [[nodiscard]] glm::vec2 size_delta() const noexcept { return size_delta_; }
  /// Size added to the span between the anchors (the plain size when both anchors coincide).
  void set_size_delta(glm::vec2 size_delta) noexcept;

  /// The pivot's offset from the anchor reference point, in the parent's layout units.
  [[nodiscard]] glm::vec2 anchored_position();
  void set_anchored_position(glm::vec2 position);

  /// Width and height in layout units (never negative).
  [[nodiscard]] glm::vec2 size() const;
  /// size() when the parent's layout rect is `parent`.
  [[nodiscard]] glm::vec2 size_within(const Rect2D& parent) const;
  /// Sets the size delta so that size() becomes `size` under the current parent.
  void set_size(glm::vec2 size);
  /// The rect in its own layout units, with the pivot at the origin.
  [[nodiscard]] Rect2D rect() const;
  /// rect() when the parent's layout rect is `parent`.
  [[nodiscard]] Rect2D rect_within(const Rect2D& parent) const;
  /// The rect in screen pixels (world space), scaled by every transform above it; rotation left out.
  [[nodiscard]] Rect2D screen_rect();

  /// Moves the transform after a change of the parent rect or of the anchors. Placing widgets
  /// (drawing, hit-testing, screen_rect) calls it from the top down, and so do the calls above.
  void follow_parent();
  /// follow_parent() when the parent's layout rect is `parent`.
  void follow_parent_within(const Rect2D& parent);

 private:
  [[nodiscard]] glm::vec2 anchor_reference(const Rect2D& parent) const;
  [[nodiscard]] Rect2D rect_of(glm::vec2 extent) const;
  void settings_changed() noexcept;

  glm::vec2 anchor_min_{0.5f};
  glm::vec2 anchor_max_{0.5f};
  glm::vec2 pivot_{0.5f};
  glm::vec2 size_delta_{100.0f};
  // The anchor reference point the transform was last placed against, and under which parent.
  glm::vec2 reference_{0.0f};
  bool placed_ = false;
  Ref<GameObject> placed_parent_;
  // Under this stamp the transform already follows the parent, and size_ is the size.
  LayoutStamp followed_;
  LayoutStamp chain_placed_;
  mutable LayoutStamp size_stamp_;
  mutable glm::vec2 size_{0.0f};

  friend void place_layout(RectLayout& layout);
};

/// The layout rect of `object` in its own units: a root canvas's or its RectLayout's; nullopt otherwise.
[[nodiscard]] std::optional<Rect2D> layout_rect(const GameObject& object);
/// The rect of `object` in screen pixels after placing everything above it; nullopt without a layout.
[[nodiscard]] std::optional<Rect2D> layout_screen_rect(GameObject& object);
/// Places the root canvas and every rect above and at `object` for the current screen, as
/// layout_screen_rect does; placing it again costs nothing while its layout stamp holds.
void place_layout(GameObject& object);
/// place_layout for the object of `layout`.
void place_layout(RectLayout& layout);
/// A layout rect `local` of `transform` in screen pixels; rotation left out.
[[nodiscard]] Rect2D to_screen(const Transform& transform, const Rect2D& local);

}  // namespace engine
