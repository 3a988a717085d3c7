/*
 * Looks the shared root up by name before making one, so later calls reuse it; only a newly made
 * object is marked to survive scene changes.
 */
#include "framework/core/kavo_global_component.h"

namespace framework {
namespace {
constexpr const char* kGameManagers = "GameManagers";
}  // namespace

engine::GameObject& game_managers_object(engine::Scene& scene) {
  if (engine::GameObject* existing = scene.find(kGameManagers)) return *existing;
  engine::GameObject& created = scene.create(kGameManagers);
  scene.keep_across_scene_changes(created);
  return created;
}

}  // namespace framework
