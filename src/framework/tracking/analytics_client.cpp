/*
 * Holds the process's analytics client in one slot guarded by a mutex. Callers receive a
 * shared_ptr, so a client still in use survives being replaced.
 */
#include "framework/tracking/analytics_client.h"

#include <mutex>
#include <utility>

#include "framework/tracking/desktop_analytics_client.h"

namespace KavoGames::Tracking {
namespace {

struct Installed {
  std::mutex lock;
  std::shared_ptr<AnalyticsClient> client;
};

Installed& installed() {
  static Installed slot;
  return slot;
}

}  // namespace

void AnalyticsClient::install(std::shared_ptr<AnalyticsClient> client) {
  Installed& slot = installed();
  const std::lock_guard guard(slot.lock);
  slot.client = std::move(client);
}

std::shared_ptr<AnalyticsClient> AnalyticsClient::current() {
  Installed& slot = installed();
  const std::lock_guard guard(slot.lock);
  // Made under the lock, so two threads arriving together cannot each create one.
  if (!slot.client) slot.client = std::make_shared<DesktopAnalyticsClient>();
  return slot.client;
}

}  // namespace KavoGames::Tracking
