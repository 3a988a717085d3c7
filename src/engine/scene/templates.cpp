/*
 * Keeps factory functions in a map ordered by name and runs one against a given scene on request.
 */
#include "engine/scene/templates.h"

#include "engine/log/log.h"
#include "engine/scene/game_object.h"

namespace engine {

void TemplateRegistry::add(std::string name, TemplateFactory factory) {
  factories_[std::move(name)] = std::move(factory);
}

bool TemplateRegistry::has(std::string_view name) const { return factories_.find(name) != factories_.end(); }

// The map's order makes the list sorted by name, whatever the order of registration.
std::vector<std::string> TemplateRegistry::names() const {
  std::vector<std::string> out;
  for (const auto& [name, factory] : factories_) out.push_back(name);
  return out;
}

GameObject* TemplateRegistry::instantiate(Scene& scene, std::string_view name) const {
  const auto it = factories_.find(name);
  if (it == factories_.end()) {
    Log::error("no object template named \"" + std::string(name) + "\"");
    return nullptr;
  }
  // The factory returns a reference, so nullptr can only mean an unknown name.
  return &it->second(scene);
}

}  // namespace engine
