#pragma once
// The one entry of every analytics event: it fans each event out to the registered trackers, to
// TalkingData and, with a key, to AppsFlyer. It also takes the events the host application sends.

#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/scene/life.h"
#include "framework/config/app_config.h"
#include "framework/core/kavogames_singleton_component.h"
#include "framework/tracking/data_tracker.h"
#include "framework/tracking/track_parameters.h"

namespace KavoGames::Tracking {

class DataTrackingManager : public KavoGames::Singleton::SingletonComponent<DataTrackingManager> {
 public:
  /// Initialised to the empty text; nothing reads it.
  static inline std::string TrackingIOKey;

  /// Starts TalkingData, AppsFlyer and Rangers AppLog from `appConfig` and sends the start-up
  /// events; the start-up wiring calls it once, before the game configuration is loaded.
  void Init(const KavoGames::BuildTools::Config::AppConfig& appConfig);
  /// Adds a tracker the manager keeps; a second one of the same type is refused (logged).
  void RegisterTracker(std::shared_ptr<DataTracker> dataTracker);
  /// Adds a tracker living on a scene object; it drops out when its object is gone.
  template <class T>
  requires std::derived_from<T, DataTracker> && std::derived_from<T, engine::Living>
  void RegisterTracker(T& dataTracker) {
    add(typeid(T), [tracker = engine::Ref<T>(&dataTracker)]() -> DataTracker* { return tracker.get(); });
  }

  /// Sends `eventName` with its parameters and ad-revenue data (either may be absent).
  void trackEvent(const std::string& eventName, std::optional<TrackParameters> parameters,
                  std::optional<TrackParameters> atadInfoParameters);
  /// Forwards a level event to every tracker.
  void trackLevel(const std::string& type, const std::string& level);

  /// An event the Android host sends as {"eventName", "parameters", "atadInfoParameters"}.
  void NativeTrackEvent(const std::string& jsonData);
  /// An event the iOS host sends as {"eventName", "position", "callbackInfo"}.
  void IOSNativeTrackEvent(const std::string& jsonData);

  /// Starts AppsFlyer with `appFlyersKey` (empty: AppsFlyer stays off).
  void InitAppsFlyer(const std::string& appFlyersKey);
  /// Starts TrackingIO when the application configuration asks for a manual start.
  void trackingIOManualInit();
  /// Notes a login of the player's account.
  void trackingLogin();
  /// Notes the registration of the player's account.
  void trackingRegister();

 protected:
  void update() override;
  void on_application_focus(bool focused) override;
  void on_instance_destroy() override;

 private:
  struct Registered {
    std::type_index type;
    std::string name;
    std::function<DataTracker*()> resolve;
    std::shared_ptr<DataTracker> owned;
  };

  void add(const std::type_info& type, std::function<DataTracker*()> resolve,
           std::shared_ptr<DataTracker> owned = nullptr);
  template <class Call>
  void forEachTracker(const Call& call);
  void startRangersAppLog(const std::string& appId);

  KavoGames::BuildTools::Config::AppConfig appConfig;
  std::string _appFlyersKey;
  std::vector<Registered> _dataTrackers;
};

}  // namespace KavoGames::Tracking
