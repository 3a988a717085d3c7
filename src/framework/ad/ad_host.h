#pragma once
// What the ad subsystem needs of the host application: registering the foreground listener of the
// re-entry splash and the device's network state. The Android bridge installs its own host; the
// default one keeps the listener for a desktop run to call and says the network is up.

#include <memory>

namespace KavoGames::ad {

/// The host calls onForeground (on a thread of its own) each time the application comes back.
class ApplicationStateListener {
 public:
  virtual ~ApplicationStateListener() = default;
  virtual void onForeground() = 0;
};

class IAdHost {
 public:
  virtual ~IAdHost() = default;
  /// Registers `listener` with the host (the host's "setStateListener").
  virtual void setStateListener(std::shared_ptr<ApplicationStateListener> listener) = 0;
  /// True when the device can reach the network.
  [[nodiscard]] virtual bool isNetworkReachable() const = 0;

  /// The installed host; a DesktopAdHost until one is installed.
  [[nodiscard]] static std::shared_ptr<IAdHost> current();
  /// Installs `host` (nullptr restores a fresh DesktopAdHost).
  static void install(std::shared_ptr<IAdHost> host);
};

/// The stand-in host of a desktop run: keeps the registered listener and a settable network state.
class DesktopAdHost final : public IAdHost {
 public:
  void setStateListener(std::shared_ptr<ApplicationStateListener> listener) override;
  [[nodiscard]] bool isNetworkReachable() const override { return reachable_; }
  void setNetworkReachable(bool reachable) noexcept { reachable_ = reachable; }
  /// The application came back to the foreground: tells the registered listener, if any.
  void foreground();

 private:
  std::shared_ptr<ApplicationStateListener> listener_;
  bool reachable_ = true;
};

}  // namespace KavoGames::ad
