#pragma once
// The one entry of every analytics event. Until the trackers arrive, each event is logged and
// recorded.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/kavogames_singleton_component.h"

namespace KavoGames::Tracking {

using TrackParameters = std::map<std::string, std::string>;

class DataTrackingManager : public KavoGames::Singleton::SingletonComponent<DataTrackingManager> {
 public:
  /// One event as recorded.
  struct Event {
    std::string eventName;
    std::optional<TrackParameters> parameters;
    std::optional<TrackParameters> atadInfoParameters;
  };
  /// Every event tracked, oldest first.
  std::vector<Event> events;

  /// Sends `eventName` with its parameters and ad-revenue data (either may be absent).
  void trackEvent(const std::string& eventName, std::optional<TrackParameters> parameters,
                  std::optional<TrackParameters> atadInfoParameters);
};

}  // namespace KavoGames::Tracking
