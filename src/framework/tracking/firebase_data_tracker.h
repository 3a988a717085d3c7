#pragma once
// A tracker for Firebase, reached through the host's Firebase plug-in: every event is logged with
// its parameters as JSON, and the player's user label becomes a user property.

#include <optional>
#include <string>

#include "framework/tracking/data_tracker.h"

namespace KavoGames::Tracking {

class FirebaseDataTracker final : public DataTracker {
 public:
  /// Starts the host's Firebase plug-in and gives it the user label.
  void init(const std::string& parameters) override;
  /// Host errors reach the caller (the manager logs them).
  void trackEvent(const std::string& eventName, const std::string& label,
                  const std::optional<TrackParameters>& parameters,
                  const std::optional<TrackParameters>& atadInfoParameters) override;
  void trackLevel(const std::string&, const std::string&) override {}

  /// Tells Firebase the player's user label as "UserABTag", when there is one.
  void UpdateUserLabel();

 private:
  std::string firebasePlugin;
  // A second host slot that nothing sets, so its calls are always skipped.
  std::string facebookPlugin;
};

}  // namespace KavoGames::Tracking
