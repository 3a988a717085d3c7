#pragma once
// Object templates: factory functions registered by name that build a fresh object tree each time
// they are instantiated.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Scene;

using TemplateFactory = std::function<GameObject&(Scene&)>;

class TemplateRegistry {
 public:
  /// Registers (or replaces) the template `name`.
  void add(std::string name, TemplateFactory factory);
  [[nodiscard]] bool has(std::string_view name) const;
  [[nodiscard]] std::vector<std::string> names() const;
  /// Builds the object tree of `name` in `scene`; nullptr with a logged error when unknown.
  GameObject* instantiate(Scene& scene, std::string_view name) const;

 private:
  std::map<std::string, TemplateFactory, std::less<>> factories_;
};

}  // namespace engine
