// The ladder operations of the play controller: window, colours, texts and the draw of the next ball.

#include <cmath>

#include "engine/log/log.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "engine/system/random.h"
#include "game/ball/ball.h"
#include "game/ball/ball_ladder.h"
#include "game/play/play_controller.h"

// Turns the current level into a window of powers of two and builds balls that fit it. A draw
// picks an exponent, the exponent less getMinPower() picks the entry of balls, and
// instantiateBall() creates that object before number, look and place are put on it. Merges and
// level changes pick their template by getCurrentNumIndex() instead. initBallAndMaterial() has to
// fill ballAndMaterial before getMaterialByNum() looks a number up in it.
int PlayController::getMinPower() const { return ladder::minPowerOf(level); }

int PlayController::getCurrentNumIndex(std::int64_t num) const { return ladder::numIndexOf(num, level); }

std::vector<engine::Material> PlayController::getMaterialByNum(std::int64_t num) const {
  // A negative pair number would wrap to a huge size_t, so the single comparison below covers both
  // ends.
  const auto index = static_cast<std::size_t>(ladder::materialPairOf(num, ballAndMaterial));
  if (index >= Materials.size()) {
    engine::Log::error("PlayController: no ball material " + std::to_string(index) + " for " +
                       std::to_string(num));
    return {engine::Material{}, engine::Material{}};
  }
  // Both halves of the mesh alike: a ball looks the same however it rolls.
  return {Materials[index], Materials[index]};
}

std::optional<std::string> PlayController::getNumToText(std::int64_t num) const {
  return ladder::numToText(num);
}

void PlayController::initBallAndMaterial() { ballAndMaterial = ladder::ballAndMaterialTable(); }

// Gives null when the template or its object is missing. The new ball is entered neither in
// allBalls nor as currentBall here; that stays with the caller.
engine::GameObject* PlayController::getRandomBallByProb() {
  const int offset = ladder::offsetOfDraw(engine::Random::int_inclusive(0, 100));
  const int exponent = ladder::baseExponentOf(level) + offset;
  // Powers of two are exact in a double, so the cast loses nothing: exponent 5 gives 32.
  const auto num = static_cast<std::int64_t>(std::ldexp(1.0, exponent));
  const BallTemplate* prefab = templateAt(exponent - getMinPower());
  if (!prefab) return nullptr;
  engine::GameObject* object = instantiateBall(*prefab);
  if (!object) return nullptr;
  if (Ball* ball = object->get_component<Ball>()) ball->num = num;
  engine::Transform& transform = object->transform();
  // Replaces the template scale that instantiateBall() has just set.
  transform.set_local_scale(glm::vec3(1.0f));
  transform.set_position(prefab->position + worldPositionOf(birthPlace) - glm::vec3(0.0f, 0.3f, 0.0f));
  setMaterials(*object, getMaterialByNum(num));
  transform.set_parent(parent ? &parent->transform() : nullptr, true);
  return object;
}

// The pointer leads into balls itself, so it must not be kept across a change of that vector.
const BallTemplate* PlayController::templateAt(int index) const {
  if (index >= 0 && static_cast<std::size_t>(index) < balls.size())
    return &balls[static_cast<std::size_t>(index)];
  engine::Log::error("PlayController: no ball template at index " + std::to_string(index) + " (have " +
                     std::to_string(balls.size()) + ")");
  return nullptr;
}

engine::GameObject* PlayController::instantiateBall(const BallTemplate& prefab) {
  engine::GameObject* object = scene().instantiate(prefab.name);
  if (!object) return nullptr;
  object->transform().set_position(prefab.position);
  object->transform().set_local_scale(prefab.localScale);
  if (auto* body = object->get_component<engine::Rigidbody>()) body->set_mass(prefab.mass);
  return object;
}

void PlayController::setMaterials(engine::GameObject& ball, const std::vector<engine::Material>& materials) {
  auto* renderer = ball.get_component<engine::MeshRenderer>();
  if (!renderer) return;
  for (std::size_t slot = 0; slot < materials.size(); ++slot) renderer->set_material(slot, materials[slot]);
}

// An empty reference counts as the origin, so callers need no check of their own.
glm::vec3 PlayController::worldPositionOf(const engine::Ref<engine::GameObject>& object) {
  return object ? object->transform().position() : glm::vec3(0.0f);
}
