#pragma once
// kavo::GlobalComponent<T>: a manager component made from the object template named after T and
// kept under the scene object "GameManagers", which survives scene changes.

#include <string>

#include "engine/log/log.h"
#include "engine/scene/life.h"
#include "engine/scene/scene.h"
#include "framework/core/type_name.h"

namespace framework {

/// The root object "GameManagers" of the scene, made (and kept across scene changes) when missing.
[[nodiscard]] engine::GameObject& game_managers_object(engine::Scene& scene);

}  // namespace framework

namespace kavo {

/// Derive as `class X : public GlobalComponent<X>` and register an object template named "X" that
/// carries an X on its root. Main thread only.
template <class T>
class GlobalComponent : public engine::Component {
 public:
  /// The recorded T, else a new one instantiated from the template under "GameManagers"; nullptr
  /// with a logged error when there is no such template or it has no T on its root.
  [[nodiscard]] static T* GetInstance();

 private:
  static engine::Ref<T>& s_instance() {
    static engine::Ref<T> instance;
    return instance;
  }
};

template <class T>
T* GlobalComponent<T>::GetInstance() {
  if (T* recorded = s_instance().get()) return recorded;
  const std::string& name = framework::type_name<T>();
  engine::Scene* scene = engine::Scene::current();
  if (!scene || !scene->templates().has(name)) {
    engine::Log::error("[GlobalComponent] No object template '" + name + "' - returning null.");
    return nullptr;
  }
  engine::GameObject* object = scene->instantiate(name, &framework::game_managers_object(*scene).transform());
  T* instance = object ? object->get_component<T>() : nullptr;
  if (!instance) {
    engine::Log::error("[GlobalComponent] Object template '" + name + "' has no " + name +
                       " component - returning null.");
    if (object) scene->destroy(*object);
    return nullptr;
  }
  s_instance() = instance;
  return instance;
}

}  // namespace kavo
