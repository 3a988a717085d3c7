/*
 * Sets up the measuring side of a renderer that draws nothing, and refuses screenshots.
 */
#include "engine/render/null_renderer.h"

#include <fmt/format.h>

#include "engine/log/log.h"

namespace engine {

// The measurer keeps a reference to metrics_ and its lookup captures this, so both are valid only
// while this object stays at its address.
NullRenderer::NullRenderer(PictureResolver resolver)
    : pictures_(std::move(resolver)),
      measurer_(metrics_, [this](std::string_view picture) { return pictures_.size(picture); }) {}

bool NullRenderer::save_screenshot(const std::filesystem::path& path) {
  Log::warning(
      fmt::format("headless run: nothing is drawn, so no screenshot is written to {}", path.string()));
  return false;
}

}  // namespace engine
