/*
 * Keeps one process-wide host runtime and forwards bridge calls to it. Calls pass through require,
 * which throws HostError naming the wanted member when no runtime is installed. One mutex guards
 * the slot both for installing and for reading.
 */
#include "platform/android/android_bridge.h"

#include <fmt/format.h>

#include <mutex>
#include <utility>

#include "platform/android/host_classes.h"

namespace platform {

namespace {

std::mutex& host_lock() {
  static std::mutex lock;
  return lock;
}

std::shared_ptr<HostRuntime>& host_slot() {
  static std::shared_ptr<HostRuntime> host;
  return host;
}

}  // namespace

void AndroidBridge::install(std::shared_ptr<HostRuntime> host) {
  const std::lock_guard guard(host_lock());
  host_slot() = std::move(host);
}

std::shared_ptr<HostRuntime> AndroidBridge::installed() {
  const std::lock_guard guard(host_lock());
  // Returns a copy of the pointer, so the lock is held only for the copy and the host call runs
  // without it. The caller's copy keeps the runtime alive even if install replaces it meanwhile.
  return host_slot();
}

std::shared_ptr<HostRuntime> AndroidBridge::require(std::string_view what) {
  std::shared_ptr<HostRuntime> host = installed();
  if (!host) throw HostError(fmt::format("no host application to call {}", what));
  return host;
}

HostValue AndroidBridge::call_static(std::string_view class_name, std::string_view method, const HostArgs& args) {
  return require(fmt::format("{}.{}", class_name, method))->call_static(class_name, method, args);
}

HostValue AndroidBridge::get_static(std::string_view class_name, std::string_view field) {
  return require(fmt::format("{}.{}", class_name, field))->get_static(class_name, field);
}

HostValue AndroidBridge::call(const HostObject& target, std::string_view method, const HostArgs& args) {
  return require(fmt::format("{}.{}", target.class_name, method))->call(target, method, args);
}

HostObject AndroidBridge::current_activity() {
  // as_object refers into the temporary result and throws for null; returning by value copies the
  // handle before that temporary goes.
  return get_static(host::kPlayer, host::kCurrentActivity).as_object();
}

}  // namespace platform
