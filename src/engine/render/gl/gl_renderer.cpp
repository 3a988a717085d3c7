/*
 * Runs a frame from an offscreen target to the window. begin_frame sizes and clears the target,
 * draw_scene and draw_2d hand the shared device to the two passes, and end_frame copies the result
 * to the default framebuffer, swaps, and ages the text and mesh caches. When the target cannot be
 * made, the draw calls do nothing and the window is just cleared to black. Screenshots read the
 * target rather than the window.
 */
#include "engine/render/gl/gl_renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>

#include <cstdint>
#include <vector>

#include "engine/log/log.h"
#include "engine/render/font_locator.h"
#include "engine/render/gl/gl_device.h"
#include "engine/render/gl/gl_passes.h"
#include "engine/render/gl/gl_shaders.h"
#include "engine/render/gl/gl_surface.h"
#include "engine/render/screen.h"
#include "engine/render/window_geometry.h"

namespace engine {
namespace {

// Rows of RGB bytes, top row first, of the picture in the bound read framebuffer.
std::vector<std::uint8_t> read_rgb_top_down(glm::ivec2 size) {
  const auto row = static_cast<std::size_t>(size.x) * 3;
  std::vector<std::uint8_t> bottom_up(row * static_cast<std::size_t>(size.y));
  // Rows are packed without gaps. GL's default alignment of 4 would pad a 3-pixel row from 9 bytes
  // to 12 and write past the end of the vector.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.x, size.y, GL_RGB, GL_UNSIGNED_BYTE, bottom_up.data());
  std::vector<std::uint8_t> top_down(bottom_up.size());
  // glReadPixels gives the bottom row first, so rows are swapped end for end: at height 4, output
  // row 0 comes from row 3 and row 3 from row 0.
  for (std::size_t y = 0; y < static_cast<std::size_t>(size.y); ++y)
    std::copy_n(
        bottom_up.begin() + static_cast<std::ptrdiff_t>((static_cast<std::size_t>(size.y) - 1 - y) * row),
        row, top_down.begin() + static_cast<std::ptrdiff_t>(y * row));
  return top_down;
}

bool write_png(const std::filesystem::path& path, std::vector<std::uint8_t>& rgb, glm::ivec2 size) {
  std::error_code error;
  // An error here is not reported by itself; a folder that could not be made shows up as a failed
  // save below.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
  // The surface borrows the pixels of `rgb`, which must stay alive until the save is done; freeing
  // the surface leaves them alone.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(rgb.data(), size.x, size.y, 24, size.x * 3, SDL_PIXELFORMAT_RGB24);
  if (!surface) {
    Log::error(fmt::format("screenshot {}: {}", path.string(), SDL_GetError()));
    return false;
  }
  const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
  if (!saved) Log::error(fmt::format("screenshot {} cannot be written: {}", path.string(), IMG_GetError()));
  SDL_FreeSurface(surface);
  return saved;
}

}  // namespace

std::unique_ptr<GlRenderer> GlRenderer::create(GlSurface& surface, GlRendererSettings settings) {
  std::string error;
  std::optional<GlProgram> lit =
      GlProgram::build("lit", gl_shaders::kLitVertex, gl_shaders::kLitFragment, error);
  // Built only after `lit` succeeded, so testing `flat` alone covers both programs and `error`
  // belongs to the one that failed.
  std::optional<GlProgram> flat =
      lit ? GlProgram::build("flat", gl_shaders::kFlatVertex, gl_shaders::kFlatFragment, error)
          : std::nullopt;
  if (!flat) {
    Log::error(fmt::format("the GL renderer cannot start: {}", error));
    return nullptr;
  }
  const std::optional<std::filesystem::path> font = locate_font({.configured = settings.font_file});
  auto device =
      std::make_unique<GlDevice>(std::move(*lit), std::move(*flat), std::move(settings.pictures), font);
  Log::message(fmt::format("GL renderer: {} ({})", reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
                           reinterpret_cast<const char*>(glGetString(GL_VERSION))));
  // Key is private to the class, so although make_unique needs a public constructor, outside code
  // has to come through create().
  return std::make_unique<GlRenderer>(Key{}, surface, std::move(device));
}

GlRenderer::GlRenderer(Key, GlSurface& surface, std::unique_ptr<GlDevice> device)
    : surface_(surface),
      device_(std::move(device)),
      measurer_(device_->text, [this](std::string_view picture) -> std::optional<glm::ivec2> {
        // The lookup runs on each measurement through the captured `this`, so the renderer must
        // stay at its address.
        const GlPicture* found = device_->textures.picture(picture);
        return found ? std::optional(found->size) : std::nullopt;
      }) {
  set_interface_font_metrics(&device_->text);
}

GlRenderer::~GlRenderer() {
  // Another renderer may have registered its own font since; the global pointer is cleared only
  // while it still points into this device.
  if (&interface_font_metrics() == &device_->text) set_interface_font_metrics(nullptr);
}

void GlRenderer::begin_frame() {
  target_ready_ = device_->target.ensure(Screen::size());
  const glm::ivec2 size = device_->target.size();
  glBindFramebuffer(GL_FRAMEBUFFER, device_->target.framebuffer());
  glViewport(0, 0, size.x, size.y);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlRenderer::draw_scene(const Scene& scene, const Camera& camera) {
  if (target_ready_) draw_scene_pass(*device_, scene, camera);
}

void GlRenderer::draw_2d(const DrawList2D& list) {
  if (target_ready_) draw_ui_pass(*device_, list);
}

void GlRenderer::end_frame() {
  const glm::ivec2 drawable = surface_.drawable_size();
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glViewport(0, 0, drawable.x, drawable.y);
  // Black fills whatever part of the window the letterboxed picture leaves uncovered.
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  if (target_ready_) {
    const glm::ivec2 size = device_->target.size();
    const PixelRect shown = letterbox(size, drawable);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, device_->target.framebuffer());
    // Drawn at the window's size, the picture is copied as it is; only a resized window filters.
    const GLenum filter = shown.size == size ? GL_NEAREST : GL_LINEAR;
    // The blit takes opposite corners, not a corner and a size, hence the sums.
    glBlitFramebuffer(0, 0, size.x, size.y, shown.origin.x, shown.origin.y, shown.origin.x + shown.size.x,
                      shown.origin.y + shown.size.y, GL_COLOR_BUFFER_BIT, filter);
  }
  surface_.swap();
  // The caches age only after the frame's draws, so nothing drawn in this frame is dropped before
  // it is used.
  device_->text.end_frame();
  device_->meshes.forget_unused();
}

bool GlRenderer::save_screenshot(const std::filesystem::path& path) {
  if (!target_ready_) {
    Log::error(fmt::format("screenshot {}: nothing has been drawn yet", path.string()));
    return false;
  }
  const glm::ivec2 size = device_->target.size();
  // Mesa's software rasteriser, under load, can hand back tiles still being drawn without this.
  glFinish();
  // The target keeps its picture until the next begin_frame, whereas the window's back buffer is
  // undefined after a swap.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, device_->target.framebuffer());
  std::vector<std::uint8_t> rgb = read_rgb_top_down(size);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  return write_png(path, rgb, size);
}

}  // namespace engine
