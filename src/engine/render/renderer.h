#pragma once
// The renderer seam: what the main loop asks of the windowed (GL) and the headless renderer each
// frame. A frame is begin_frame, draw_scene for the 3D drawables, draw_2d for the interface on
// top, end_frame.

#include <filesystem>

#include "engine/render/draw_list_2d.h"
#include "engine/render/text_measurer.h"

namespace engine {

class Camera;
class Scene;

class Renderer {
 public:
  Renderer() = default;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;
  virtual ~Renderer() = default;

  /// Starts a frame at the current Screen size, cleared to black.
  virtual void begin_frame() = 0;
  /// Draws the active mesh, line, trail, sprite and particle components that `camera` sees,
  /// after clearing to the camera's clear colour.
  virtual void draw_scene(const Scene& scene, const Camera& camera) = 0;
  /// Draws the interface items over everything drawn so far.
  virtual void draw_2d(const DrawList2D& list) = 0;
  /// Shows the frame.
  virtual void end_frame() = 0;
  /// Writes the last drawn frame, at the full Screen size, as a PNG; false (logged) when it cannot.
  [[nodiscard]] virtual bool save_screenshot(const std::filesystem::path& path) = 0;
  /// Metrics for the interface layout, valid as long as the renderer.
  [[nodiscard]] virtual const TextMeasurer& text_measurer() const = 0;
};

}  // namespace engine
