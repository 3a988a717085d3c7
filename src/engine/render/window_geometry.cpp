/*
 * Relates the game screen to a window through one shared rule, fit_scale, which takes the smaller
 * of the two axis ratios so that neither side overflows.
 */
#include "engine/render/window_geometry.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float fit_scale(glm::vec2 content, glm::vec2 room) {
  return std::min(room.x / content.x, room.y / content.y);
}

}  // namespace

glm::ivec2 fit_window_size(glm::ivec2 screen, glm::ivec2 desktop, float fraction) {
  const glm::vec2 room = glm::vec2(glm::max(desktop, glm::ivec2(1))) * fraction;
  const float scale = std::min(1.0f, fit_scale(glm::vec2(screen), room));
  return glm::max(glm::ivec2(glm::round(glm::vec2(screen) * scale)), glm::ivec2(1));
}

PixelRect letterbox(glm::ivec2 screen, glm::ivec2 target) {
  const float scale = fit_scale(glm::vec2(screen), glm::vec2(target));
  const glm::ivec2 size =
      glm::clamp(glm::ivec2(glm::round(glm::vec2(screen) * scale)), glm::ivec2(1), target);
  // A 1080x1920 screen in a 1000x960 target has scale 0.5, size 540x960 and origin (230, 0).
  return {(target - size) / 2, size};
}

glm::vec2 window_to_screen(glm::vec2 window_point, glm::ivec2 window_size, glm::ivec2 screen) {
  const glm::vec2 window(glm::max(window_size, glm::ivec2(1)));
  const float scale = fit_scale(glm::vec2(screen), window);
  const glm::vec2 offset = (window - glm::vec2(screen) * scale) * 0.5f;
  // Undoes the letterbox: the centred bars come off first, then the scale. Points in the bars
  // clamp to the nearest screen edge.
  const glm::vec2 p = (window_point - offset) / scale;
  return glm::clamp(glm::vec2(p.x, static_cast<float>(screen.y) - p.y), glm::vec2(0.0f), glm::vec2(screen));
}

}  // namespace engine
