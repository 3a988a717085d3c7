#pragma once
// The desktop window (SDL2): a portrait window of the screen's shape fitted to the desktop, drawn at
// its own pixel size or showing the full-size screen scaled down, with the OpenGL 3.3 core context
// the GL renderer draws on, and the event pump that feeds engine::Input (mouse and touch in screen
// pixels, typed text, edit keys) and reports quitting and focus changes.
// Works under X11 or Wayland, under Xvfb, and with SDL_VIDEODRIVER=offscreen (EGL, no display).

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>

#include "engine/render/gl/gl_surface.h"
#include "engine/ui/input.h"

union SDL_Event;
struct SDL_Window;

namespace platform {

struct WindowSettings {
  std::string title = "Zubrolo";
  glm::ivec2 screen_size{1080, 1920};  // the screen's shape, and Screen unless drawn at window size
  // Screen becomes the window's pixel size, so that nothing larger is drawn only to be shrunk; the
  // canvas scaler keeps the layout.
  bool draw_at_window_size = false;
  float desktop_fraction = 0.9f;  // of the usable desktop the window may cover
  bool vsync = true;
};

class Window;

/// A made window, or why none could be made.
struct WindowCreation {
  std::unique_ptr<Window> window;
  std::string error;
};

class Window final : public engine::GlSurface {
  struct Key {
    explicit Key() = default;
  };

 public:
  /// Opens the window and its GL context and sets Screen to the screen or window size. With no display
  /// (and no SDL_VIDEODRIVER=offscreen asked for) it fails with the reason, also logged.
  [[nodiscard]] static WindowCreation create(const WindowSettings& settings);
  Window(Key, SDL_Window* window, void* context) : window_(window), context_(context) {}
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  ~Window() override;

  /// Handles every waiting event: input to engine::Input, quit and focus to the callbacks.
  void poll_events();
  [[nodiscard]] bool quit_requested() const noexcept { return quit_requested_; }
  void set_quit_callback(std::function<void()> callback) { on_quit_ = std::move(callback); }
  /// Called with true when the window (or app) gains focus, false when it loses it.
  void set_focus_callback(std::function<void(bool)> callback) { on_focus_ = std::move(callback); }

  /// Size in window points (mouse coordinates) and in drawable pixels.
  [[nodiscard]] glm::ivec2 size() const;
  [[nodiscard]] glm::ivec2 drawable_size() const override;
  /// Shows what was drawn to the default framebuffer.
  void swap() override;

 private:
  void handle(const SDL_Event& event);
  void handle_mouse(const SDL_Event& event);
  void handle_touch(const SDL_Event& event);
  void feed_pointer(engine::PointerAction action, glm::vec2 window_point) const;
  void report_focus(bool focused);

  SDL_Window* window_;
  void* context_;  // SDL_GLContext
  bool quit_requested_ = false;
  std::optional<bool> focused_;  // unknown until the first focus event
  std::int64_t finger_ = -1;     // the touch that drives the pointer, -1 when none
  std::function<void()> on_quit_;
  std::function<void(bool)> on_focus_;
};

}  // namespace platform
