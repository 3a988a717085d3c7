#pragma once
// The host interfaces the game implements so that the host can call back, on threads of its own.

#include <string_view>

namespace platform {

/// A game object handed to the host as the implementation of one of its interfaces.
class HostProxy {
 public:
  virtual ~HostProxy() = default;
  /// The host interface this object implements ("cn.kavo.plugin.TopOnNativeListener").
  [[nodiscard]] virtual std::string_view interface_name() const noexcept = 0;
};

/// The host tells it each time the application comes back to the foreground.
class ApplicationStateListener : public HostProxy {
 public:
  static constexpr std::string_view kInterface = "cn.kavo.game.android.ApplicationStateListener";
  [[nodiscard]] std::string_view interface_name() const noexcept final { return kInterface; }
  /// Called on a host thread.
  virtual void onForeground() = 0;
};

/// The host tells it when a native ad has finished loading.
class TopOnNativeListener : public HostProxy {
 public:
  static constexpr std::string_view kInterface = "cn.kavo.plugin.TopOnNativeListener";
  [[nodiscard]] std::string_view interface_name() const noexcept final { return kInterface; }
  /// Called on a host thread.
  virtual void onNativeLoadOver(bool isSuccessed) = 0;
};

}  // namespace platform
