#pragma once
// The red-envelope manager as the play field sees it: asked, now and then, whether a red packet
// may be offered. Until the red-packet feature arrives, each ask is logged and counted.

#include <functional>

#include "engine/scene/component.h"
#include "engine/scene/life.h"

namespace kavo {

class RedEnvelopeManager : public engine::Component {
 public:
  /// The current manager, or null when the scene has none.
  static inline engine::Ref<RedEnvelopeManager> Instance;

  /// The game may offer a red packet now; the play field passes no actions.
  void CheckRedPacket(std::function<void()> _openAction, std::function<void()> _closeAction);
  /// Calls of CheckRedPacket so far.
  [[nodiscard]] int checkCount() const noexcept { return checkCount_; }

 protected:
  void awake() override { Instance = this; }

 private:
  int checkCount_ = 0;
};

}  // namespace kavo
