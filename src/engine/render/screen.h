#pragma once
// The screen the game draws on, in pixels (origin bottom-left). The window or the headless run
// sets it once at start and on resize; everyone else reads it.

#include <glm/glm.hpp>

namespace engine {

class Screen {
 public:
  [[nodiscard]] static int width() noexcept { return size_.x; }
  [[nodiscard]] static int height() noexcept { return size_.y; }
  [[nodiscard]] static glm::ivec2 size() noexcept { return size_; }
  static void set_size(glm::ivec2 size) noexcept { size_ = glm::max(size, glm::ivec2(1)); }

 private:
  static inline glm::ivec2 size_{1080, 1920};
};

}  // namespace engine
