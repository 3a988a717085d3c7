#pragma once
// The contract of every analytics tracker the tracking manager fans events out to.

#include <optional>
#include <string>

#include "framework/tracking/track_parameters.h"

namespace KavoGames::Tracking {

class DataTracker {
 public:
  virtual ~DataTracker() = default;

  /// Starts the tracker with its own settings text.
  virtual void init(const std::string& parameters) = 0;
  /// One event with the player's user label, its parameters and its ad-revenue data (either may
  /// be absent).
  virtual void trackEvent(const std::string& eventName, const std::string& label,
                          const std::optional<TrackParameters>& parameters,
                          const std::optional<TrackParameters>& atadInfoParameters) = 0;
  /// A level event of `type` for `level`.
  virtual void trackLevel(const std::string& type, const std::string& level) = 0;

 protected:
  DataTracker() = default;
  DataTracker(const DataTracker&) = default;
  DataTracker& operator=(const DataTracker&) = default;
};

}  // namespace KavoGames::Tracking
