#pragma once
// How the screen is shown in a window: the window's size on the desktop, the letterboxed area the
// picture fills, and window points mapped back to screen pixels.

#include <glm/glm.hpp>

namespace engine {

struct PixelRect {
  glm::ivec2 origin{0};  // offset from the target's corner
  glm::ivec2 size{0};
};

/// The screen scaled down (never up) to fit within `fraction` of the desktop, keeping its shape.
[[nodiscard]] glm::ivec2 fit_window_size(glm::ivec2 screen, glm::ivec2 desktop, float fraction = 0.9f);
/// The largest centred rect of the screen's shape inside `target`.
[[nodiscard]] PixelRect letterbox(glm::ivec2 screen, glm::ivec2 target);
/// A window point (origin top-left, y down) as screen pixels (origin bottom-left), clamped to the screen.
[[nodiscard]] glm::vec2 window_to_screen(glm::vec2 window_point, glm::ivec2 window_size, glm::ivec2 screen);

}  // namespace engine
