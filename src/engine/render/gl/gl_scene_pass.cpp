/*
 * Draws one camera's view of the scene in two phases. Mesh slots are first sorted into opaque and
 * see-through lists; the opaque ones are drawn with depth writes, then everything blended is drawn
 * over them, testing depth without writing it. Sprites, lines, trails and particles are built as
 * world-space triangles on the CPU and go through the device's stream with the flat program. The
 * helpers rely on GL state set in draw_scene_pass, so the order of its steps matters.
 */
#include <algorithm>
#include <cstdint>
#include <glm/gtc/matrix_inverse.hpp>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/directional_light.h"
#include "engine/render/gl/gl_device.h"
#include "engine/render/gl/gl_passes.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_burst.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

// `to_light` points from the surface towards the light and must have unit length, since the shader
// uses it in a dot product without normalising it.
struct Light {
  glm::vec3 to_light;
  glm::vec3 color;
  glm::vec3 ambient;
};

// What the camera sees and where it is, for one pass.
struct View {
  glm::mat4 view_projection;
  glm::vec3 eye;
  glm::vec3 right;
  glm::vec3 up;
  std::uint32_t mask;
};

// One material slot of one mesh renderer.
struct SlotDraw {
  const GlMesh* mesh;
  SubMesh range;
  glm::mat4 model;
  const Material* material;
  float distance;  // from the eye, to sort see-through slots back to front
};

// The first active light found wins and others are ignored; intensity scales its colour but not
// its ambient part.
Light scene_light(const Scene& scene) {
  for (const DirectionalLight* light : scene.find_objects_of_type<DirectionalLight>())
    if (light->is_active_and_enabled())
      return {-light->transform().forward(), light->color * light->intensity, light->ambient};
  // Without a light, a surface facing straight up gets about 0.4 + 0.8 * 0.86 = 1.09, so full
  // brightness, and one turned away keeps 0.4.
  return {glm::normalize(glm::vec3(-0.3f, 1.0f, -0.5f)), glm::vec3(0.8f), glm::vec3(0.4f)};
}

template <class T>
std::vector<const T*> visible(const Scene& scene, std::uint32_t mask) {
  std::vector<const T*> found;
  for (const T* drawable : scene.find_objects_of_type<T>()) {
    const int layer = drawable->game_object().layer();
    // The range test comes first because shifting a 32-bit value by a negative count or by 32 or
    // more is undefined. With mask 0x20, layer 5 passes (0x20 >> 5 is 1) and layer 4 does not.
    const bool in_mask = layer >= 0 && layer < 32 && ((mask >> layer) & 1u) != 0;
    if (in_mask && drawable->is_active_and_enabled()) found.push_back(drawable);
  }
  return found;
}

// White stands in for an empty name or a picture that is not found: the shaders multiply by the
// texture, so the plain colour comes through.
GLuint texture_of(GlDevice& device, const std::string& picture) {
  const GlPicture* found = picture.empty() ? nullptr : device.textures.picture(picture);
  return (found ? *found : device.textures.white()).texture.id();
}

void collect_slots(GlDevice& device, const Scene& scene, const View& view, std::vector<SlotDraw>& opaque,
                   std::vector<SlotDraw>& see_through) {
  for (const MeshRenderer* renderer : visible<MeshRenderer>(scene, view.mask)) {
    if (!renderer->mesh()) continue;
    const GlMesh& mesh = device.meshes.get(renderer->mesh());
    const glm::mat4 model = renderer->transform().local_to_world();
    // Measured to the object's position, so all slots of one renderer share a distance and their
    // order among themselves is not fixed by the sort.
    const float distance = glm::distance(view.eye, renderer->transform().position());
    for (std::size_t slot = 0; slot < renderer->mesh()->slot_count(); ++slot) {
      // The slot keeps pointers to the material and the mesh, so neither may change place before
      // draw_slots has run. Only the alpha of the material's colour picks the list: 0.5 is
      // see-through, while 1.0 is drawn without blending whatever alpha its texture has.
      const Material& material = renderer->material_for_slot(slot);
      const SlotDraw draw{&mesh, renderer->mesh()->submeshes[slot], model, &material, distance};
      (material.color.a < 1.0f ? see_through : opaque).push_back(draw);
    }
  }
  std::sort(see_through.begin(), see_through.end(),
            [](const SlotDraw& a, const SlotDraw& b) { return a.distance > b.distance; });
}

void draw_slots(GlDevice& device, const View& view, const Light& light, const std::vector<SlotDraw>& slots) {
  device.lit.use();
  device.lit.set("u_view_projection", view.view_projection);
  device.lit.set("u_texture", 0);
  device.lit.set("u_to_light", light.to_light);
  device.lit.set("u_light_color", light.color);
  device.lit.set("u_ambient", light.ambient);
  for (const SlotDraw& slot : slots) {
    if (slot.range.index_count == 0) continue;
    device.lit.set("u_model", slot.model);
    // The inverse transpose keeps normals at right angles to the surface when the model is scaled
    // unevenly; the model matrix itself would tilt them.
    device.lit.set("u_normal_matrix", glm::inverseTranspose(glm::mat3(slot.model)));
    device.lit.set("u_color", slot.material->color);
    device.lit.set("u_unlit", slot.material->unlit ? 1 : 0);
    glBindTexture(GL_TEXTURE_2D, texture_of(device, slot.material->texture));
    glBindVertexArray(slot.mesh->vertex_array.id());
    // GL wants the start as a byte offset into the index buffer: first_index 36 with 4-byte
    // indices is 144.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(slot.range.index_count), GL_UNSIGNED_INT,
                   gl_buffer_offset(slot.range.first_index * sizeof(std::uint32_t)));
  }
  glBindVertexArray(0);
}

void draw_sprites(GlDevice& device, const Scene& scene, const View& view) {
  std::vector<const SpriteRenderer*> sprites = visible<SpriteRenderer>(scene, view.mask);
  const auto distance = [&view](const SpriteRenderer* s) {
    return glm::distance(view.eye, s->transform().position());
  };
  // Farthest first, because blending is only right over what lies behind. Sprites are sorted among
  // themselves, not together with the see-through meshes drawn earlier.
  std::sort(sprites.begin(), sprites.end(), [&](auto* a, auto* b) { return distance(a) > distance(b); });
  std::vector<WorldVertex> vertices;
  for (const SpriteRenderer* sprite : sprites) {
    const glm::mat4 world = sprite->transform().local_to_world();
    const glm::vec3 scale = sprite->transform().lossy_scale();
    const glm::vec2 half = sprite->size * 0.5f;
    // A camera-facing sprite takes the camera's axes and only the scale of its transform.
    // Otherwise the local half extents go through the world matrix with w = 0, which keeps
    // rotation and scale but drops the translation, as the centre is passed separately.
    const glm::vec3 right =
        sprite->face_camera ? view.right * half.x * scale.x : glm::vec3(world * glm::vec4(half.x, 0, 0, 0));
    const glm::vec3 up =
        sprite->face_camera ? view.up * half.y * scale.y : glm::vec3(world * glm::vec4(0, half.y, 0, 0));
    vertices.clear();
    append_quad(vertices, sprite->transform().position(), right, up, sprite->color);
    glBindTexture(GL_TEXTURE_2D, texture_of(device, sprite->picture));
    // One draw for each sprite keeps the sorted order and lets every sprite bind its own texture.
    device.stream.draw(vertices);
  }
}

void draw_lines_and_trails(GlDevice& device, const Scene& scene, const View& view) {
  std::vector<WorldVertex> vertices;
  std::vector<StripPoint> points;
  for (const LineRenderer* line : visible<LineRenderer>(scene, view.mask)) {
    points.clear();
    for (glm::vec3 p : line->positions()) points.push_back({p, line->width(), line->color()});
    append_strip(vertices, points, view.eye);
  }
  for (const TrailRenderer* trail : visible<TrailRenderer>(scene, view.mask)) {
    const double now = trail->scene().clock().time();
    // Age runs from 0 for a new point to 1 at the end of the trail's time. With a time of 2 s, a
    // point 0.5 s old has age 0.25: its alpha falls to three quarters and its width is a quarter
    // of the way from start to end. A time of zero or less makes every point fully transparent.
    const auto point = [&](glm::vec3 position, double time) {
      const float age =
          trail->time > 0.0f ? std::clamp(static_cast<float>(now - time) / trail->time, 0.0f, 1.0f) : 1.0f;
      glm::vec4 color = trail->color;
      color.a *= 1.0f - age;
      return StripPoint{position, glm::mix(trail->start_width, trail->end_width, age), color};
    };
    points.clear();
    for (const TrailPoint& p : trail->points()) points.push_back(point(p.position, p.time));
    // Ends the strip at the object's present position, so the trail reaches it even if it has
    // moved since the last recorded point.
    points.push_back(point(trail->transform().position(), now));
    append_strip(vertices, points, view.eye);
  }
  glBindTexture(GL_TEXTURE_2D, device.textures.white().texture.id());
  device.stream.draw(vertices);
}

void draw_particles(GlDevice& device, const Scene& scene, const View& view) {
  std::vector<WorldVertex> vertices;
  for (const ParticleBurst* burst : visible<ParticleBurst>(scene, view.mask))
    for (const Particle& p : burst->particles())
      append_quad(vertices, p.position, view.right * (p.size * 0.5f), view.up * (p.size * 0.5f), p.color);
  device.flat.set("u_round", 1);
  glBindTexture(GL_TEXTURE_2D, device.textures.white().texture.id());
  device.stream.draw(vertices);
  // A uniform keeps its value in the program, so later flat draws would come out as discs without
  // this reset.
  device.flat.set("u_round", 0);
}

}  // namespace

// Wipes colour and depth first, so a second call in the same frame starts the picture over. On
// return, blending and the depth test are still on and face culling is off.
void draw_scene_pass(GlDevice& device, const Scene& scene, const Camera& camera) {
  const glm::vec4 clear = camera.clear_color();
  glClearColor(clear.r, clear.g, clear.b, clear.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  const View view{camera.projection_matrix() * camera.view_matrix(), camera.transform().position(),
                  camera.transform().right(), camera.transform().up(), camera.culling_mask()};
  const Light light = scene_light(scene);
  std::vector<SlotDraw> opaque;
  std::vector<SlotDraw> see_through;
  collect_slots(device, scene, view, opaque, see_through);

  glActiveTexture(GL_TEXTURE0);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // The view flips z, which mirrors every triangle's winding on the screen.
  glFrontFace(GL_CW);
  draw_slots(device, view, light, opaque);

  glEnable(GL_BLEND);
  // Alpha has its own factors so that the target stays opaque: source alpha 0.5 over 1 gives 0.5 +
  // 1 * 0.5 = 1, where GL_SRC_ALPHA for both would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // See-through surfaces are still hidden by opaque ones but do not hide each other.
  glDepthMask(GL_FALSE);
  draw_slots(device, view, light, see_through);
  // Quads and strips may be seen from either side.
  glDisable(GL_CULL_FACE);
  device.flat.use();
  device.flat.set("u_matrix", view.view_projection);
  device.flat.set("u_texture", 0);
  device.flat.set("u_round", 0);
  draw_sprites(device, scene, view);
  draw_lines_and_trails(device, scene, view);
  draw_particles(device, scene, view);
  // The depth mask also governs glClear; left off, the next frame's depth clear would do nothing.
  glDepthMask(GL_TRUE);
}

}  // namespace engine
