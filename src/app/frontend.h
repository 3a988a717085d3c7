#pragma once
// Where frames come from and go to: the headless frontend advances simulated time and draws
// nothing; the window frontend paces frames to the display, reads the mouse and draws.

#include <filesystem>
#include <functional>
#include <memory>

#include "app/command_line.h"
#include "engine/render/picture_resolver.h"
#include "engine/scene/scene.h"

class Frontend {
 public:
  virtual ~Frontend() = default;
  /// Handles the platform's events; false once the user asked to quit.
  [[nodiscard]] virtual bool pump_events() = 0;
  /// Game seconds the next frame advances.
  [[nodiscard]] virtual double next_frame_seconds() = 0;
  /// Draws the frame that just ran.
  virtual void present(engine::Scene& scene) = 0;
  /// Saves what the window shows as a PNG; false with a logged error when it cannot.
  virtual bool save_screenshot(const std::filesystem::path& path) = 0;
  [[nodiscard]] virtual bool headless() const noexcept = 0;
};

/// Simulated frames of `options.frame_dt`, paced to the wall clock with `--realtime`.
[[nodiscard]] std::unique_ptr<Frontend> make_headless_frontend(const Options& options);

struct WindowFrontendSettings {
  std::filesystem::path font_file;    // empty: found at run time
  engine::PictureResolver pictures;   // resource path -> picture file
  std::function<void(bool)> on_focus; // told of focus changes besides the scene
};

/// A window frontend, or why there is none.
struct WindowFrontendCreation {
  std::unique_ptr<Frontend> frontend;
  std::string error;
};

/// A window of the `--screen` shape fitted to the desktop, drawn with OpenGL at its own pixel size (at
/// the `--screen` size with `--screenshot` or `--input`); focus changes reach `scene`.
[[nodiscard]] WindowFrontendCreation make_window_frontend(const Options& options,
                                                          const WindowFrontendSettings& settings,
                                                          engine::Scene& scene);
