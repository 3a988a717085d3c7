#pragma once
// The re-entry splash: a listener the host calls when the application returns to the foreground,
// which asks for a splash at most once per ReenterAdTime minutes, and the component that registers
// it with the host.

#include <memory>

#include "framework/core/kavogames_singleton_component.h"
#include "platform/android/host_proxy.h"

namespace KavoGames::ad {

class SplashApplicationStateListener final : public platform::ApplicationStateListener {
 public:
  static constexpr const char* kTimeKey = "Reenter_Ad_Time";

  /// Runs on the host's thread: reads and writes the preference store there and hands only the
  /// splash to the main thread.
  void onForeground() override;
};

class ReenterAd : public KavoGames::Singleton::SingletonComponent<ReenterAd> {
 public:
  std::shared_ptr<SplashApplicationStateListener> StateListener;

  void Init() {}

 protected:
  void start() override;
};

}  // namespace KavoGames::ad
