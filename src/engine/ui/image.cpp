/*
 * Checks an image's fill settings, sizes its rect to the picture and turns it into one quad for
 * the draw list. The setters keep the fill amount in 0..1 and the origin valid for its method, so
 * draw() copies them without checking again.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "engine/log/log.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_layout.h"

namespace engine {

void Image::set_fill_amount(float amount) noexcept {
  // std::clamp would let NaN through, as its comparisons are all false; it becomes a full image
  // instead.
  fill_amount_ = std::isnan(amount) ? 1.0f : std::clamp(amount, 0.0f, 1.0f);
}

void Image::set_fill(FillMethod method, int origin) {
  const int origins = method == FillMethod::Radial360 ? 4 : 2;
  if (origin < 0 || origin >= origins) {
    Log::error("image fill origin " + std::to_string(origin) +
               " does not exist for its fill method; using 0");
    origin = 0;
  }
  // Method and origin change together, because origin 3 exists for Radial360 but not for
  // Horizontal.
  fill_method_ = method;
  fill_origin_ = origin;
}

void Image::set_native_size(const TextMeasurer& measurer) {
  RectLayout* layout = game_object().get_component<RectLayout>();
  if (!layout) {
    Log::warning("image '" + game_object().name() + "' has no rect layout to size");
    return;
  }
  const std::optional<glm::ivec2> size = picture_.empty() ? std::nullopt : measurer.picture_size(picture_);
  if (!size) {
    Log::warning("image '" + game_object().name() + "': no picture size for '" + picture_ + "'");
    return;
  }
  layout->set_size(glm::vec2(*size));
}

void Image::draw(DrawList2D& out, const DrawContext& context) const {
  Quad2D quad;
  quad.rect = context.rect;
  quad.color = color();
  quad.color.a *= context.alpha;
  // An invisible image adds no quad at all.
  if (quad.color.a <= 0.0f || fill_amount_ <= 0.0f) return;
  quad.picture = picture_;
  quad.slice_border = slice_border_;
  quad.fill_amount = fill_amount_;
  quad.fill_method = fill_method_;
  quad.fill_origin = fill_origin_;
  quad.rotation_degrees = context.rotation_degrees;
  out.add(std::move(quad));
}

}  // namespace engine
