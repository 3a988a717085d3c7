#pragma once
// A picture (or a plain colour) filling its rect: tinted, optionally nine-sliced and partly filled
// (bars, radial timers).

#include <string>

#include "engine/ui/graphic.h"

namespace engine {

class Image : public Graphic {
 public:
  [[nodiscard]] const std::string& picture() const noexcept { return picture_; }
  /// Resource path of the picture ("UI/button"); empty draws the plain colour.
  void set_picture(std::string picture) { picture_ = std::move(picture); }
  /// Nine-slice borders in picture pixels (left, bottom, right, top); zero draws it stretched.
  [[nodiscard]] glm::vec4 slice_border() const noexcept { return slice_border_; }
  void set_slice_border(glm::vec4 border) noexcept { slice_border_ = glm::max(border, 0.0f); }

  [[nodiscard]] float fill_amount() const noexcept { return fill_amount_; }
  /// Part of the image drawn, 0..1 (clamped), by the fill method from the fill origin.
  void set_fill_amount(float amount) noexcept;
  [[nodiscard]] FillMethod fill_method() const noexcept { return fill_method_; }
  [[nodiscard]] int fill_origin() const noexcept { return fill_origin_; }
  /// Horizontal origin 0 left, 1 right; Vertical 0 bottom, 1 top; Radial360 0 bottom, 1 right,
  /// 2 top, 3 left. An origin the method does not have is logged and becomes 0.
  void set_fill(FillMethod method, int origin);

  /// Sizes the rect to the picture's pixel size; logs and keeps the size when it is not known.
  void set_native_size(const TextMeasurer& measurer);

  void draw(DrawList2D& out, const DrawContext& context) const override;

 private:
  std::string picture_;
  glm::vec4 slice_border_{0.0f};
  float fill_amount_ = 1.0f;
  FillMethod fill_method_ = FillMethod::Horizontal;
  int fill_origin_ = 0;
};

}  // namespace engine
