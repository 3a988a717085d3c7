#pragma once
// The TextMeasurer both renderers hand to the interface: text sizes come from the shared layout
// with the renderer's font metrics, picture sizes from the renderer's own lookup.

#include <functional>
#include <optional>
#include <string_view>

#include "engine/render/text_layout.h"
#include "engine/render/text_measurer.h"

namespace engine {

using PictureSizeLookup = std::function<std::optional<glm::ivec2>(std::string_view)>;

class LayoutTextMeasurer final : public TextMeasurer {
 public:
  /// `metrics` must outlive the measurer.
  LayoutTextMeasurer(const FontMetrics& metrics, PictureSizeLookup picture_size)
      : metrics_(metrics), picture_size_(std::move(picture_size)) {}

  [[nodiscard]] glm::vec2 measure(const std::vector<TextRun>& runs, float max_width) const override {
    return layout_text(runs, max_width, 1.0f, metrics_).size;
  }
  [[nodiscard]] std::optional<glm::ivec2> picture_size(std::string_view picture) const override {
    return picture_size_(picture);
  }

 private:
  const FontMetrics& metrics_;
  PictureSizeLookup picture_size_;
};

}  // namespace engine
