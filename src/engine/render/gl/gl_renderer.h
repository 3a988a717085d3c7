#pragma once
// The windowed renderer: OpenGL 3.3 core through libepoxy. It draws each frame into an offscreen
// target of the Screen size (lit meshes, see-through drawables, then the interface with
// Chinese-capable text through SDL2_ttf), shows it in the window (scaled when the sizes differ),
// and saves it as PNG.

#include <filesystem>
#include <memory>

#include "engine/render/layout_text_measurer.h"
#include "engine/render/picture_resolver.h"
#include "engine/render/renderer.h"

namespace engine {

class GlSurface;
struct GlDevice;

struct GlRendererSettings {
  std::filesystem::path font_file;  // empty: found at run time (see font_locator.h)
  PictureResolver pictures;         // resource path -> picture file
};

class GlRenderer final : public Renderer {
  struct Key {
    explicit Key() = default;
  };

 public:
  /// Sets up the GL side on `surface`'s context, which must outlive the renderer; nullptr (logged)
  /// when that fails. A missing font only turns text off.
  [[nodiscard]] static std::unique_ptr<GlRenderer> create(GlSurface& surface, GlRendererSettings settings = {});
  GlRenderer(Key, GlSurface& surface, std::unique_ptr<GlDevice> device);
  ~GlRenderer() override;

  void begin_frame() override;
  void draw_scene(const Scene& scene, const Camera& camera) override;
  void draw_2d(const DrawList2D& list) override;
  void end_frame() override;
  [[nodiscard]] bool save_screenshot(const std::filesystem::path& path) override;
  [[nodiscard]] const TextMeasurer& text_measurer() const override { return measurer_; }

 private:
  GlSurface& surface_;
  std::unique_ptr<GlDevice> device_;
  LayoutTextMeasurer measurer_;  // the font's metrics (estimates without one); pictures load their texture
  bool target_ready_ = false;
};

}  // namespace engine
