/*
 * Shows the game in a window and takes frame time from the real clock. make_window_frontend
 * creates the window, then a renderer for it, and hands both to WindowFrontend, which owns them
 * from then on. In each frame the platform's events are polled, the elapsed time is measured and
 * the scene is drawn, while focus changes arrive through a callback set in the constructor.
 */
#include <algorithm>
#include <chrono>

#include "app/frontend.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/ui/ui_draw.h"
#include "platform/window/window.h"

namespace {

// A frame longer than this (a dragged window, a debugger stop) counts as this long.
constexpr double kLongestFrame = 0.1;

class WindowFrontend final : public Frontend {
 public:
  WindowFrontend(std::unique_ptr<platform::Window> window, std::unique_ptr<engine::GlRenderer> renderer,
                 engine::Scene& scene, std::function<void(bool)> on_focus)
      : window_(std::move(window)), renderer_(std::move(renderer)), last_(std::chrono::steady_clock::now()) {
    // The callback holds the scene by reference, so the scene must outlive the window. The scene
    // hears of a change before on_focus, which may be empty.
    window_->set_focus_callback([&scene, on_focus = std::move(on_focus)](bool focused) {
      scene.send_application_focus(focused);
      if (on_focus) on_focus(focused);
    });
  }

  bool pump_events() override {
    window_->poll_events();
    return !window_->quit_requested();
  }

  double next_frame_seconds() override {
    const auto now = std::chrono::steady_clock::now();
    const double elapsed = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    // Time over the limit is dropped, not caught up later: after a stop of 2.5 s the next frame
    // advances 0.1 s.
    return std::clamp(elapsed, 0.0, kLongestFrame);
  }

  void present(engine::Scene& scene) override {
    renderer_->begin_frame();
    // A scene without a main camera still gets its 2D drawing, which comes second so that it lies
    // over the scene.
    if (const engine::Camera* camera = engine::Camera::main(scene)) renderer_->draw_scene(scene, *camera);
    renderer_->draw_2d(engine::build_draw_list(scene, renderer_->text_measurer()));
    renderer_->end_frame();
  }

  bool save_screenshot(const std::filesystem::path& path) override { return renderer_->save_screenshot(path); }

  bool headless() const noexcept override { return false; }

 private:
  std::unique_ptr<platform::Window> window_;
  // Declared after window_ so that it is destroyed first, while the window it was created from
  // still exists.
  std::unique_ptr<engine::GlRenderer> renderer_;
  std::chrono::steady_clock::time_point last_;
};

}  // namespace

WindowFrontendCreation make_window_frontend(const Options& options, const WindowFrontendSettings& settings,
                                            engine::Scene& scene) {
  platform::WindowSettings window_settings;
  window_settings.screen_size = options.screen;
  // A screenshot is of the whole --screen size, as a headless run would draw it, and scripted
  // input is in the pixels of that size.
  window_settings.draw_at_window_size = options.screenshot.empty() && options.input.empty();
  platform::WindowCreation created = platform::Window::create(window_settings);
  if (!created.window) return {nullptr, created.error};
  auto renderer = engine::GlRenderer::create(*created.window, {settings.font_file, settings.pictures});
  if (!renderer) return {nullptr, "the OpenGL renderer could not start (see the log)"};
  // Moving the pointer leaves the Window object where it is, so the renderer created from it above
  // is not disturbed.
  return {std::make_unique<WindowFrontend>(std::move(created.window), std::move(renderer), scene, settings.on_focus), ""};
}
