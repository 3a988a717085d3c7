/*
 * On start, compares the screen's height-to-width ratio with a threshold and rescales the camera's
 * field of view once if the ratio is below it.
 */
#include "game/camera_fix.h"

#include <fmt/format.h>

#include "engine/log/log.h"
#include "engine/render/screen.h"

namespace {
// Height over width: a screen 768 wide and 1024 high gives 1.33 and is adjusted, one of 1080 by
// 1920 gives 1.78 and is left alone.
constexpr float kWideScreenRatio = 1.35f;
}

void CameraFix::start() {
  const int width = engine::Screen::width();
  const int height = engine::Screen::height();
  const float r = static_cast<float>(height) / static_cast<float>(width);
  if (r >= kWideScreenRatio) return;
  engine::Log::message(fmt::format("{}", r));
  size = size * (fix - static_cast<float>(height / width));
  if (camera) camera->set_field_of_view(size);
}
