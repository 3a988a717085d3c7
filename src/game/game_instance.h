#pragma once
// The static Instance of a game scene component that other gameplay code reaches: set when the
// component is created, null again once it is gone.

#include "engine/scene/component.h"
#include "engine/scene/life.h"

template <class T>
class GameInstance : public engine::Component {
 public:
  /// The live T, or null when the scene has none.
  static inline engine::Ref<T> Instance;

 protected:
  void awake() override { Instance = static_cast<T*>(this); }
};
