#pragma once
// The recorded live instance of a single-instance component type and the lock that guards it.

#include <mutex>

#include "engine/scene/life.h"

namespace framework {

/// One record per T. It reads null once the recorded component has been freed.
template <class T>
class InstanceRecord {
 public:
  /// Held for every read and write of the record. Recursive: creating an instance under it wakes
  /// the new component, which checks the record again on the same thread.
  [[nodiscard]] static std::recursive_mutex& lock() {
    static std::recursive_mutex mutex;
    return mutex;
  }
  /// The recorded instance, or nullptr; the caller holds lock().
  [[nodiscard]] static T* get() { return slot().get(); }
  /// The caller holds lock().
  static void set(T* instance) { slot() = engine::Ref<T>(instance); }
  /// Forgets `instance` if it is the recorded one; the caller holds lock().
  static void clear_if(const T* instance) {
    if (slot().get() == instance) slot() = engine::Ref<T>();
  }

 private:
  static engine::Ref<T>& slot() {
    static engine::Ref<T> recorded;
    return recorded;
  }
};

}  // namespace framework
