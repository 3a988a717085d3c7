#pragma once
// For the GL tests: the GL driver kept loaded for the whole process (Mesa frees its one-time set-up
// only when the driver is unloaded, which LeakSanitizer would report as leaks) and a saved
// screenshot read back pixel by pixel.

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <glm/glm.hpp>
#include <set>
#include <tuple>

#include "engine/render/draw_list_2d.h"

namespace test_support {

using Rgb = glm::ivec3;

// Mesa frees its one-time set-up only when the GL driver is unloaded; keep it loaded for the process.
inline void keep_gl_driver_loaded() {
  static const bool loaded = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
  }();
  static_cast<void>(loaded);
}

// A saved screenshot, read back; y counts from the bottom like screen pixels.
class Picture {
 public:
  explicit Picture(const std::filesystem::path& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return;
    surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
  }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;
  ~Picture() { SDL_FreeSurface(surface_); }

  [[nodiscard]] bool loaded() const { return surface_ != nullptr; }
  [[nodiscard]] glm::ivec2 size() const { return {surface_->w, surface_->h}; }
  [[nodiscard]] Rgb at(int x, int y) const {
    x = std::clamp(x, 0, surface_->w - 1);
    y = std::clamp(surface_->h - 1 - y, 0, surface_->h - 1);
    const auto* p = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch + x * 3;
    return {p[0], p[1], p[2]};
  }
  [[nodiscard]] Rgb at(glm::vec2 screen_point) const {
    return at(static_cast<int>(screen_point.x), static_cast<int>(screen_point.y));
  }
  /// Pixels of `rect` for which `test` holds.
  template <class Test>
  [[nodiscard]] int count(const engine::Rect2D& rect, Test test) const {
    int found = 0;
    for (int y = static_cast<int>(rect.min.y); y < static_cast<int>(rect.max.y); ++y)
      for (int x = static_cast<int>(rect.min.x); x < static_cast<int>(rect.max.x); ++x)
        if (test(at(x, y))) ++found;
    return found;
  }
  /// Distinct colours of `rect`, each channel in eight steps.
  [[nodiscard]] std::size_t colours(const engine::Rect2D& rect) const {
    std::set<std::tuple<int, int, int>> seen;
    static_cast<void>(count(rect, [&](Rgb c) {
      seen.emplace(c.r / 32, c.g / 32, c.b / 32);
      return false;
    }));
    return seen.size();
  }

 private:
  SDL_Surface* surface_ = nullptr;
};

}  // namespace test_support
