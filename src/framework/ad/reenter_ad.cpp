/*
 * Asks for a splash ad when the application comes back to the foreground, if enough minutes have
 * passed since the last request. ReenterAd::start registers a listener with the Android host, and
 * the host then calls onForeground. That call compares the stored time with the configured wait,
 * stores the new time and queues the splash for the main thread. The stored time is a preference,
 * so the wait also holds across restarts.
 */
#include "framework/ad/reenter_ad.h"

#include <optional>
#include <string>

#include "engine/log/log.h"
#include "engine/prefs/prefs.h"
#include "engine/time/local_date_time.h"
#include "engine/time/wall_clock.h"
#include "framework/ad/ad_manager.h"
#include "framework/config/config_manager.h"
#include "framework/config/game_config.h"
#include "framework/core/kavogames_main_thread_dispatcher.h"
#include "platform/android/android_bridge.h"
#include "platform/android/host_classes.h"

namespace KavoGames::ad {

namespace {

/// Minutes since the moment stored in `text`; nullopt when the text is unreadable.
std::optional<double> minutesSince(const std::string& text, const engine::WallClock& clock) {
  // Both moments are counted in local seconds, so they can be subtracted directly: 14:07:09 to
  // 14:10:09 is 180 seconds, or 3.0 minutes.
  const std::optional<double> then = engine::local_seconds_from_text(text);
  if (!then) return std::nullopt;
  return (engine::local_seconds_now(clock) - *then) / 60.0;
}

}  // namespace

void SplashApplicationStateListener::onForeground() {
  engine::Prefs& prefs = engine::Prefs::current();
  const std::shared_ptr<engine::WallClock> clock = engine::WallClock::current();
  // With no stored time there is no wait, so the first return to the foreground asks for a splash.
  if (prefs.has_key(kTimeKey)) {
    const std::optional<double> minutes = minutesSince(prefs.get_string(kTimeKey), *clock);
    const int wait = KavoGames::Config::ConfigManager<GameConfig>::Instance().GetConfig()->getReenterAdTime();
    // An unreadable stored time counts as none, so the splash is not lost for good.
    if (minutes && static_cast<double>(wait) > *minutes) return;
  }
  // The time is stored when the splash is requested, whether or not an ad then appears. With a
  // wait of 5, a return after 3.5 minutes stops above and keeps the old time; one after exactly 5
  // gets here.
  prefs.set_string(kTimeKey, engine::local_date_time_text(*clock));
  engine::Log::message("SplashApplicationStateListener onForeground");
  KavoGames::Thread::MainThreadDispatcher::Enqueue([] {
    // The manager is looked up when the task runs, not when it is queued; without one the request
    // is dropped.
    if (AdManager* manager = AdManager::Instance()) manager->showSplash();
  });
}

void ReenterAd::start() {
  keep_across_scene_changes();
  (void)KavoGames::Thread::MainThreadDispatcher::Instance();
  // The dispatcher is used here first, before the host is given a listener that queues work from
  // its own thread.
  KavoGames::Thread::MainThreadDispatcher::Enqueue([] {});
  // An existing listener is kept, so a repeated start registers the same object.
  if (!StateListener) StateListener = std::make_shared<SplashApplicationStateListener>();
  // A host error is logged and goes no further: the component stays, without foreground calls from
  // this registration.
  try {
    platform::AndroidBridge::call_static(platform::host::kMyApplication, "setStateListener",
                                         {std::shared_ptr<platform::HostProxy>(StateListener)});
  } catch (const platform::HostError& error) {
    engine::Log::error(std::string("ReenterAd: the host keeps no state listener: ") + error.what());
  }
}

}  // namespace KavoGames::ad
