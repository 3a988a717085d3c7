#pragma once
// For the GL tests: an offscreen window of a given size, renderer settings that find pictures
// among the resources, and a shot of a scene's interface.

#include <gtest/gtest.h>

#include <filesystem>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/gl/gl_renderer.h"
#include "engine/render/screen.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_draw.h"
#include "platform/window/window.h"
#include "support/screenshot.h"

namespace test_support {

/// A window drawing offscreen without vsync, or why none could be made.
inline platform::WindowCreation offscreen_window(
    glm::ivec2 screen_size = platform::WindowSettings{}.screen_size) {
  keep_gl_driver_loaded();
  platform::WindowSettings settings;
  settings.screen_size = screen_size;
  settings.vsync = false;
  return platform::Window::create(settings);
}

/// Renderer settings that look pictures up in `resources`, which must outlive the renderer.
inline engine::GlRendererSettings pictures_from(const engine::Resources& resources) {
  engine::GlRendererSettings settings;
  settings.pictures = [&resources](std::string_view picture) { return resources.find_picture(picture); };
  return settings;
}

/// An offscreen window and a renderer on it, for one test. Closing frees the renderer first,
/// while the window's context exists, and puts the screen back to the size the other tests expect.
class OffscreenGl {
 public:
  OffscreenGl() = default;
  OffscreenGl(const OffscreenGl&) = delete;
  OffscreenGl& operator=(const OffscreenGl&) = delete;
  ~OffscreenGl() { close(); }

  /// Opens both at `screen`, the renderer finding pictures in `resources` (which must outlive
  /// it); returns why not when no OpenGL 3.3 context can be made here, and "" once open.
  std::string open(glm::ivec2 screen, const engine::Resources& resources) {
    platform::WindowCreation created = offscreen_window(screen);
    if (!created.window) return "no OpenGL 3.3 context can be made here: " + created.error;
    window_ = std::move(created.window);
    renderer_ = engine::GlRenderer::create(*window_, pictures_from(resources));
    return "";
  }

  void close() {
    renderer_.reset();
    window_.reset();
    engine::Screen::set_size(platform::WindowSettings{}.screen_size);
  }

  /// The renderer on the open window; null when it could not be made there.
  [[nodiscard]] engine::GlRenderer* renderer() const noexcept { return renderer_.get(); }

 private:
  std::unique_ptr<platform::Window> window_;
  std::unique_ptr<engine::GlRenderer> renderer_;
};

/// Draws the interface of `scene` alone, saves the frame to `path` and reads it back.
inline std::unique_ptr<Picture> shoot_interface(engine::GlRenderer& renderer, engine::Scene& scene,
                                                const std::filesystem::path& path) {
  renderer.begin_frame();
  renderer.draw_2d(engine::build_draw_list(scene, renderer.text_measurer()));
  renderer.end_frame();
  EXPECT_TRUE(renderer.save_screenshot(path));
  return std::make_unique<Picture>(path);
}

}  // namespace test_support
