#pragma once
// The part shared by the single-instance component bases of every namespace: the record of the
// live T, the check that makes a second T destroy itself, and making a scene object for a new T.

#include <exception>
#include <mutex>
#include <string>
#include <utility>

#include "engine/log/log.h"
#include "engine/scene/component.h"
#include "engine/scene/scene.h"
#include "framework/core/instance_record.h"

namespace framework {

/// What a T does on creation when no instance is recorded yet.
enum class AwakeRule {
  Claim,            // it becomes the recorded instance at once
  YieldToRecorded,  // it waits to be found by the accessor
};

/// Base of T's single-instance base. A T that wakes while another T is recorded destroys itself
/// (the component, not its object) and never gets on_instance_awake or on_instance_destroy.
template <class T, AwakeRule rule>
class SingleInstanceComponent : public engine::Component {
 protected:
  using Record = InstanceRecord<T>;

  /// Runs once this component has been accepted; derived components use it instead of awake.
  virtual void on_instance_awake() {}
  /// Runs on the destruction of an accepted component; derived components use it instead of on_destroy.
  virtual void on_instance_destroy() {}

  /// Keeps this component's object (its root) when the scene changes.
  void keep_across_scene_changes() { scene().keep_across_scene_changes(game_object()); }

  /// Records `instance` and keeps its object across scene changes; the caller holds Record::lock().
  static void record(T& instance) {
    Record::set(&instance);
    instance.scene().keep_across_scene_changes(instance.game_object());
  }

  /// A new root object named `name` carrying a new T; nullptr with a logged exception when T
  /// cannot be made.
  static T* create_on_new_object(engine::Scene& scene, std::string name) {
    engine::GameObject& object = scene.create(std::move(name));
    try {
      return &object.add_component<T>();
    } catch (const std::exception& e) {
      engine::Log::exception(e);
      scene.destroy(object);
      return nullptr;
    }
  }

 private:
  void awake() final {
    T& self = static_cast<T&>(*this);
    {
      std::lock_guard lock(Record::lock());
      T* recorded = Record::get();
      if (recorded && recorded != &self) {
        scene().destroy(*this);
        return;
      }
      if (rule == AwakeRule::Claim && !recorded) record(self);
    }
    accepted_ = true;
    on_instance_awake();
  }

  void on_destroy() final {
    if (!accepted_) return;
    {
      std::lock_guard lock(Record::lock());
      Record::clear_if(static_cast<T*>(this));
    }
    on_instance_destroy();
  }

  bool accepted_ = false;
};

}  // namespace framework
