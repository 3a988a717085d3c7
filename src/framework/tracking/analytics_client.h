#pragma once
// The outside analytics and attribution services the tracking manager reaches directly:
// TalkingData, AppsFlyer and TrackingIO. On a phone their client packages sit behind this seam;
// here the desktop client records what they would have been told.

#include <memory>
#include <optional>
#include <string>

#include "framework/tracking/track_parameters.h"

namespace KavoGames::Tracking {

class AnalyticsClient {
 public:
  virtual ~AnalyticsClient() = default;

  /// TalkingData: its own log on or off.
  virtual void talking_data_set_log_enabled(bool enabled) = 0;
  /// TalkingData: a session starts for the application key `app_key` in `channel_id`.
  virtual void talking_data_session_started(const std::string& app_key, const std::string& channel_id) = 0;
  /// TalkingData: crash and exception reports on or off.
  virtual void talking_data_set_exception_report_enabled(bool enabled) = 0;
  /// TalkingData: the session ends.
  virtual void talking_data_session_stopped() = 0;
  /// TalkingData ad tracking starts with `key` in `channel_id`, without custom data.
  virtual void talking_data_ad_tracking_init(const std::string& key, const std::string& channel_id) = 0;
  /// TalkingData: one event; with parameters it also carries the user label.
  virtual void talking_data_on_event(const std::string& event_id, const std::optional<std::string>& label,
                                     const std::optional<TrackParameters>& parameters) = 0;
  /// AppsFlyer starts with `dev_key` for `app_id`, telling conversions to `callback_object`.
  virtual void apps_flyer_start(const std::string& dev_key, const std::string& app_id,
                                const std::string& callback_object) = 0;
  /// AppsFlyer: one rich event.
  virtual void apps_flyer_track_rich_event(const std::string& event_name,
                                           const std::optional<TrackParameters>& parameters) = 0;
  /// TrackingIO starts with `app_key` in `channel_id`.
  virtual void tracking_io_init(const std::string& app_key, const std::string& channel_id) = 0;

  /// Makes `client` the one the manager talks to (nullptr: back to the process's desktop client).
  static void install(std::shared_ptr<AnalyticsClient> client);
  /// The installed client, else the process's desktop client.
  [[nodiscard]] static std::shared_ptr<AnalyticsClient> current();
};

}  // namespace KavoGames::Tracking
