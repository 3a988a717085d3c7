#pragma once
// Text and picture metrics with no font and no renderer: an estimate of text sizes (ASCII about
// 0.55 of the font size wide, wide characters such as CJK 1.0, lines 1.2 high) and picture sizes
// read from the PNG headers of the resources.

#include <filesystem>

#include "engine/render/text_measurer.h"

namespace engine {

class Resources;

class HeadlessTextMeasurer : public TextMeasurer {
 public:
  /// Pictures are looked up in `resources` (nullptr: no picture has a size). The resources must
  /// outlive the measurer.
  explicit HeadlessTextMeasurer(const Resources* resources = nullptr) noexcept : resources_(resources) {}

  [[nodiscard]] glm::vec2 measure(const std::vector<TextRun>& runs, float max_width) const override;
  [[nodiscard]] std::optional<glm::ivec2> picture_size(std::string_view picture) const override;

 private:
  const Resources* resources_;
};

/// Width and height stored in the header of the PNG file at `path`; nullopt (logged) when it is not one.
[[nodiscard]] std::optional<glm::ivec2> png_size(const std::filesystem::path& path);

}  // namespace engine
