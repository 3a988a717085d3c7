#pragma once
// Text and picture metrics that the interface layout needs; the GL renderer answers from the real
// font and files, the headless renderer from an estimate and the picture files.

#include <glm/glm.hpp>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/render/draw_list_2d.h"

namespace engine {

class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  /// Width and height in pixels of `runs` laid out with lines broken at `max_width` (<= 0: no limit).
  [[nodiscard]] virtual glm::vec2 measure(const std::vector<TextRun>& runs, float max_width) const = 0;
  /// Pixel size of the picture at resource path `picture`, if it exists.
  [[nodiscard]] virtual std::optional<glm::ivec2> picture_size(std::string_view picture) const = 0;
};

}  // namespace engine
