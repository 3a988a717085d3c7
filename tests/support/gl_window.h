#pragma once
// For the GL tests: an offscreen window of a given size, and renderer settings that find pictures
// among the resources.

#include <glm/glm.hpp>
#include <string_view>

#include "engine/render/gl_renderer.h"
#include "engine/render/window.h"
#include "engine/resources/resources.h"
#include "support/screenshot.h"

namespace test_support {

/// A window drawing offscreen without vsync, or why none could be made.
inline engine::WindowCreation offscreen_window(
    glm::ivec2 screen_size = engine::WindowSettings{}.screen_size) {
  keep_gl_driver_loaded();
  engine::WindowSettings settings;
  settings.screen_size = screen_size;
  settings.vsync = false;
  return engine::Window::create(settings);
}

/// Renderer settings that look pictures up in `resources`, which must outlive the renderer.
inline engine::GlRendererSettings pictures_from(const engine::Resources& resources) {
  engine::GlRendererSettings settings;
  settings.pictures = [&resources](std::string_view picture) { return resources.find_picture(picture); };
  return settings;
}

}  // namespace test_support
