#pragma once
// The GL renderer's two passes over the bound screen target: the 3D scene seen by a camera
// (opaque lit meshes, then see-through meshes, sprites, lines, trails and particles), and the
// interface's 2D list on top.

#include "engine/render/draw_list_2d.h"

namespace engine {

class Camera;
class Scene;
struct GlDevice;

/// Clears to the camera's colour and draws what it sees.
void draw_scene_pass(GlDevice& device, const Scene& scene, const Camera& camera);
/// Draws the interface items in order over the current picture.
void draw_ui_pass(GlDevice& device, const DrawList2D& list);

}  // namespace engine
