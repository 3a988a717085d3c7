#pragma once
// kavo::SingletonComponent<T>: the red-packet module's single-instance component base. The
// accessor finds or creates the one T under a lock and refuses to create after application quit.

#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/scene/scene.h"
#include "framework/core/application_quit.h"
#include "framework/core/single_instance_component.h"
#include "framework/core/type_name.h"

namespace kavo {

/// A T created while another T is recorded destroys itself. Derive as `class X : public
/// SingletonComponent<X>` and use on_instance_awake / on_instance_destroy for creation and destruction.
template <class T>
class SingletonComponent
    : public framework::SingleInstanceComponent<T, framework::AwakeRule::YieldToRecorded> {
  using Base = framework::SingleInstanceComponent<T, framework::AwakeRule::YieldToRecorded>;

 public:
  /// The live T: the recorded one, else the one in the current scene, else a new object
  /// "(singleton) T" kept across scene changes. nullptr after application quit. Finding and
  /// creating touch the scene: only the main thread may call this before the T exists.
  [[nodiscard]] static T* Instance();
};

template <class T>
T* SingletonComponent<T>::Instance() {
  const std::string& name = framework::type_name<T>();
  if (application_is_quitting()) {
    engine::Log::warning("[Singleton] Instance '" + name +
                         "' already destroyed on application quit. Won't create again - returning null.");
    return nullptr;
  }
  std::lock_guard lock(Base::Record::lock());
  if (T* recorded = Base::Record::get()) return recorded;
  engine::Scene* scene = engine::Scene::current();
  if (!scene) {
    engine::Log::error("[Singleton] No scene to find or create '" + name + "' in - returning null.");
    return nullptr;
  }
  const std::vector<T*> found = scene->template find_objects_of_type<T>();
  if (found.size() > 1) {
    engine::Log::error(
        "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopening "
        "the scene might fix it.");
  }
  T* instance = found.empty() ? Base::create_on_new_object(*scene, "(singleton) " + name) : found.front();
  if (instance) Base::record(*instance);
  return instance;
}

}  // namespace kavo
