#include "framework/tracking/data_tracking_manager.h"

#include <fmt/format.h>

#include <utility>

#include "engine/log/log.h"

namespace KavoGames::Tracking {

void DataTrackingManager::trackEvent(const std::string& eventName, std::optional<TrackParameters> parameters,
                                     std::optional<TrackParameters> atadInfoParameters) {
  std::string line = "DataTrackingManager.trackEvent " + eventName;
  if (parameters)
    for (const auto& [key, value] : *parameters) line += fmt::format(" {}={}", key, value);
  engine::Log::message(line);
  events.push_back(Event{eventName, std::move(parameters), std::move(atadInfoParameters)});
}

}  // namespace KavoGames::Tracking
