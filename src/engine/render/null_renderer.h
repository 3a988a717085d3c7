#pragma once
// The headless renderer: draws nothing and saves no pictures, but answers the interface's text
// and picture metrics (estimated text sizes, real picture sizes from the files).

#include "engine/render/estimated_font_metrics.h"
#include "engine/render/layout_text_measurer.h"
#include "engine/render/picture_sizes.h"
#include "engine/render/renderer.h"

namespace engine {

class NullRenderer final : public Renderer {
 public:
  explicit NullRenderer(PictureResolver resolver = {});

  void begin_frame() override {}
  void draw_scene(const Scene&, const Camera&) override {}
  void draw_2d(const DrawList2D&) override {}
  void end_frame() override {}
  /// Nothing is drawn headless: logs a warning and returns false.
  [[nodiscard]] bool save_screenshot(const std::filesystem::path& path) override;
  [[nodiscard]] const TextMeasurer& text_measurer() const override { return measurer_; }

 private:
  EstimatedFontMetrics metrics_;
  PictureSizes pictures_;
  LayoutTextMeasurer measurer_;
};

}  // namespace engine
