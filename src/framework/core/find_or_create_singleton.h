#pragma once
// The single-instance component base shared by KavoGames::Singleton and PhoneWheel::Singleton: a
// new T records itself at once, and the accessor finds or creates one with logged lines.

#include <fmt/format.h>

#include <string>

#include "engine/log/log.h"
#include "engine/scene/scene.h"
#include "framework/core/single_instance_component.h"
#include "framework/core/type_name.h"

namespace framework {

template <class T>
class FindOrCreateSingleton : public SingleInstanceComponent<T, AwakeRule::Claim> {
  using Base = SingleInstanceComponent<T, AwakeRule::Claim>;

 public:
  /// The live T: the recorded one, else one in the current scene, else a new object named after T
  /// kept across scene changes ("Create singleton object: T"). nullptr with "Can't find / create
  /// singleton object: T" when there is no scene or T cannot be made. Finding and creating touch
  /// the scene: only the main thread may call this before the T exists.
  [[nodiscard]] static T* Instance();
  /// The same as Instance().
  static T* CreateInstance() { return Instance(); }
  /// True while a live T is recorded.
  [[nodiscard]] static bool IsInstantiated() {
    std::lock_guard lock(Base::Record::lock());
    return Base::Record::get() != nullptr;
  }
};

template <class T>
T* FindOrCreateSingleton<T>::Instance() {
  std::lock_guard lock(Base::Record::lock());
  if (T* recorded = Base::Record::get()) return recorded;
  const std::string& name = type_name<T>();
  if (engine::Scene* scene = engine::Scene::current()) {
    if (T* found = scene->template find_object_of_type<T>()) {
      Base::record(*found);
      return found;
    }
    engine::Log::message(fmt::format("Create singleton object: {0}", name));
    Base::create_on_new_object(*scene, name);  // the new T records itself as it wakes
    if (T* created = Base::Record::get()) return created;
  }
  engine::Log::warning("Can't find singleton object: " + name);
  engine::Log::error("Can't create singleton object: " + name);
  return nullptr;
}

}  // namespace framework
