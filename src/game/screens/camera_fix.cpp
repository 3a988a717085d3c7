#include "game/screens/camera_fix.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/log/log.h"
#include "engine/render/screen.h"

namespace {

// Height over width; 0 for a screen of no width.
float ratio_of(glm::ivec2 screen) {
  return screen.x > 0 ? static_cast<float>(screen.y) / static_cast<float>(screen.x) : 0.0f;
}

}  // namespace

float CameraFix::fittedFieldOfView(glm::ivec2 screen) const {
  const float r = ratio_of(screen);
  if (r <= fix) return size;
  // The horizontal view of the 9:16 screen, spread over a taller one.
  return glm::degrees(2.0f * std::atan(std::tan(glm::radians(size) * 0.5f) * r / fix));
}

void CameraFix::start() {
  const glm::ivec2 screen = engine::Screen::size();
  const float r = ratio_of(screen);
  if (r <= fix) return;
  engine::Log::message(fmt::format("{}", r));
  if (camera) camera->set_field_of_view(fittedFieldOfView(screen));
}
