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

/// Opens `window` offscreen at `screen` and `renderer` finding pictures in `resources` (which must
/// outlive it); without a window, returns why no OpenGL 3.3 context can be made here.
inline std::string open_offscreen(glm::ivec2 screen, const engine::Resources& resources,
                                  std::unique_ptr<platform::Window>& window,
                                  std::unique_ptr<engine::GlRenderer>& renderer) {
  platform::WindowCreation created = offscreen_window(screen);
  if (!created.window) return created.error;
  window = std::move(created.window);
  renderer = engine::GlRenderer::create(*window, pictures_from(resources));
  return "";
}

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
