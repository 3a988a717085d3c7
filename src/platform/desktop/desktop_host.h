#pragma once
// The desktop stand-in for the Android host application: every host class the game calls, with
// plausible behaviour. Analytics classes record their calls, pages open in the system browser,
// the vibrator logs, and the registered foreground listener is told on a host thread whenever the
// window regains focus.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/log/bounded_record.h"
#include "engine/system/browser.h"
#include "platform/android/host_proxy.h"
#include "platform/android/host_runtime.h"
#include "platform/desktop/device_identity.h"
#include "platform/desktop/host_thread.h"

namespace platform::desktop {

struct DesktopHostOptions {
  /// Where the device identifiers are kept; empty keeps them in memory.
  std::filesystem::path data_dir;
  /// The page the comment prompt opens.
  std::string comment_url = "https://play.google.com/store/apps/details?id=cn.kavo.game.android";
  /// Starts the browser; tests give one that records instead.
  engine::ProgramLauncher launch = engine::spawn_program;
};

/// One call the game made on a host class or object.
struct HostCall {
  std::string class_name;
  std::string method;
  HostArgs args;
};

class DesktopHost final : public HostRuntime {
 public:
  explicit DesktopHost(DesktopHostOptions options = {});

  HostValue call_static(std::string_view class_name, std::string_view method, const HostArgs& args) override;
  HostValue get_static(std::string_view class_name, std::string_view field) override;
  HostValue call(const HostObject& target, std::string_view method, const HostArgs& args) override;

  /// The app calls this when its window gains (true) or loses focus; each regain tells the
  /// registered ApplicationStateListener on the host thread.
  void application_focus(bool focused);

  /// The recent calls (see BoundedRecord), oldest first.
  [[nodiscard]] std::vector<HostCall> calls() const;
  /// The recent calls made on `class_name` (static, or on its objects).
  [[nodiscard]] std::vector<HostCall> calls_of(std::string_view class_name) const;
  /// The identifiers this device answers with.
  [[nodiscard]] const DeviceIds& device_ids() const noexcept { return ids_; }

  /// Makes a host and installs it behind the bridge.
  static std::shared_ptr<DesktopHost> install(DesktopHostOptions options = {});

 private:
  using Handler = std::function<HostValue(const HostArgs&)>;

  void add_methods();
  void add_analytics_methods();
  void add_device_methods();
  [[nodiscard]] HostValue dispatch(std::string_view class_name, std::string_view method, const HostArgs& args);
  void record(std::string_view class_name, std::string_view method, const HostArgs& args);
  HostValue open_page(const std::string& url);
  HostValue set_state_listener(const HostArgs& args);

  DesktopHostOptions options_;
  DeviceIds ids_;
  std::map<std::string, Handler, std::less<>> handlers_;  // "Class.method"
  std::map<std::string, HostValue, std::less<>> fields_;  // "Class.field"
  mutable std::mutex lock_;
  engine::BoundedRecord<HostCall> calls_;
  std::shared_ptr<ApplicationStateListener> state_listener_;
  bool focused_ = true;
  HostThread thread_;
};

}  // namespace platform::desktop
