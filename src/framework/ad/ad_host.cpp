/*
 * Keeps the process-wide ad host behind one mutex: install() swaps the shared pointer and
 * current() hands out a copy, so a caller's host stays alive after a replacement.
 */
#include "framework/ad/ad_host.h"

#include <mutex>
#include <utility>

#include "engine/log/log.h"

namespace KavoGames::ad {

namespace {

std::mutex& host_lock() {
  static std::mutex lock;
  return lock;
}

std::shared_ptr<IAdHost>& installed() {
  static std::shared_ptr<IAdHost> host = std::make_shared<DesktopAdHost>();
  return host;
}

}  // namespace

std::shared_ptr<IAdHost> IAdHost::current() {
  std::lock_guard guard(host_lock());
  return installed();
}

void IAdHost::install(std::shared_ptr<IAdHost> host) {
  std::lock_guard guard(host_lock());
  // A null argument becomes a fresh default, so current() does not return nullptr.
  installed() = host ? std::move(host) : std::make_shared<DesktopAdHost>();
}

void DesktopAdHost::setStateListener(std::shared_ptr<ApplicationStateListener> listener) {
  engine::Log::message("DesktopAdHost.setStateListener");
  listener_ = std::move(listener);
}

void DesktopAdHost::foreground() {
  if (listener_) listener_->onForeground();
}

}  // namespace KavoGames::ad
