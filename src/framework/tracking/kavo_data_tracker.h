#pragma once
// The maker's own tracker: turns each event into a JSON record with the device's identity and
// posts it to the event report host, once the remote game configuration allows it.

#include <optional>
#include <string>
#include <vector>

#include "framework/core/kavogames_singleton_component.h"
#include "framework/tracking/data_tracker.h"
#include "framework/tracking/track_parameters.h"

class KavoDataTracker : public KavoGames::Singleton::SingletonComponent<KavoDataTracker>,
                        public KavoGames::Tracking::DataTracker {
 public:
  using TrackParameters = KavoGames::Tracking::TrackParameters;

  /// The record posted for one event; its JSON form lists the fields in this order.
  struct TrackData {
    std::string eventName;
    TrackParameters userInfo;
    TrackParameters parameters;
    TrackParameters atadInfoParameters;
  };

  /// Events are dropped until the tracker component has been made.
  static inline bool IsRegister = false;
  /// The one-time "KavoDataTracker_Init" event has been sent.
  static inline bool IsTrackInit = false;
  /// Device identity sent with ordinary events.
  static inline TrackParameters userInfo;
  /// Fuller device description sent with "KavoDataTracker_Init".
  static inline TrackParameters allUserInfo;
  static inline const std::string AtadInfoKey = "callbackInfo";
  /// Impression callback fields always copied into the record.
  static inline const std::vector<std::string> defaultAtadInfoParameters = {
      "adsource_index", "adsource_price", "publisher_revenue", "adunit_format", "channel"};

  KavoDataTracker() { IsRegister = true; }

  /// The start-up hook: describes the device and registers the tracker with the manager.
  static void DoSomething();
  /// Forgets the device description and the one-time event (a new run of the application).
  static void Reset();

  void init(const std::string&) override {}
  void trackEvent(const std::string& eventName, const std::string& label,
                  const std::optional<TrackParameters>& parameters,
                  const std::optional<TrackParameters>& atadInfoParameters) override;
  void trackLevel(const std::string&, const std::string&) override {}

  /// A base event ("Base_StartGame"), sent when the configuration opens the base events.
  static void trackBase(const std::string& eventName, const std::optional<TrackParameters>& parameters);
  /// Builds the record of `eventName` with `userinfo` (which gains "userType" and the time) and
  /// posts it.
  static void track(const std::string& eventName, const std::optional<TrackParameters>& parameters,
                    TrackParameters& userinfo, const std::optional<TrackParameters>& atadInfoParameters);
  /// The JSON text of `data`, ASCII only (other characters as \u escapes).
  [[nodiscard]] static std::string ToJson(const TrackData& data);

 protected:
  void update() override;

 private:
  [[nodiscard]] static TrackParameters adData(const std::optional<TrackParameters>& atadInfoParameters);
};
