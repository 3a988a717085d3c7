#pragma once
// The frame's interface drawing: every canvas and its widgets, back to front.

#include "engine/render/draw_list_2d.h"
#include "engine/render/text_measurer.h"

namespace engine {

class Scene;

/// Lays out every canvas of `scene` and lists its drawing, canvas-group opacity applied.
[[nodiscard]] DrawList2D build_draw_list(Scene& scene, const TextMeasurer& measurer);

}  // namespace engine
