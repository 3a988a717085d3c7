#pragma once
// kavo::IManager and kavo::Manager<T>: plain singletons that are initialised once after construction.

#include "framework/core/kavo_singleton.h"

namespace kavo {

/// Something that its owner initialises once after construction.
class IManager {
 public:
  virtual ~IManager() = default;
  /// Initialises the manager.
  virtual void Init() = 0;
};

/// A Singleton<T> whose Init() does nothing unless T overrides it.
template <class T>
class Manager : public Singleton<T>, public IManager {
 public:
  void Init() override {}
};

}  // namespace kavo
