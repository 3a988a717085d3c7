#pragma once
// The desktop stand-in for the outside analytics client packages: it logs each call (never a
// service key) and keeps the recent calls where tests and tools can read them.

#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/bounded_record.h"
#include "framework/tracking/analytics_client.h"

namespace KavoGames::Tracking {

/// One call made on an outside service.
struct AnalyticsCall {
  std::string service;  // "TalkingData", "AppsFlyer" or "TrackingIO"
  std::string method;   // "onEvent", "onStart", ...
  std::vector<std::string> args;
  std::optional<TrackParameters> parameters;
};

/// One event as TalkingData received it.
struct TrackedEvent {
  std::string eventName;
  std::optional<std::string> label;
  std::optional<TrackParameters> parameters;
};

class DesktopAnalyticsClient final : public AnalyticsClient {
 public:
  void talking_data_set_log_enabled(bool enabled) override;
  void talking_data_session_started(const std::string& app_key, const std::string& channel_id) override;
  void talking_data_set_exception_report_enabled(bool enabled) override;
  void talking_data_session_stopped() override;
  void talking_data_ad_tracking_init(const std::string& key, const std::string& channel_id) override;
  void talking_data_on_event(const std::string& event_id, const std::optional<std::string>& label,
                             const std::optional<TrackParameters>& parameters) override;
  void apps_flyer_start(const std::string& dev_key, const std::string& app_id,
                        const std::string& callback_object) override;
  void apps_flyer_track_rich_event(const std::string& event_name,
                                   const std::optional<TrackParameters>& parameters) override;
  void tracking_io_init(const std::string& app_key, const std::string& channel_id) override;

  /// The kept calls, oldest first.
  [[nodiscard]] std::vector<AnalyticsCall> calls() const;
  /// The kept calls on `service`, oldest first.
  [[nodiscard]] std::vector<AnalyticsCall> calls_of(std::string_view service) const;
  /// The names of the TalkingData events, oldest first.
  [[nodiscard]] std::vector<std::string> event_names() const;
  /// The TalkingData events named `event_name`, oldest first.
  [[nodiscard]] std::vector<TrackedEvent> events(std::string_view event_name) const;

 private:
  void record(AnalyticsCall call, const std::string& log_line);

  mutable std::mutex lock_;
  engine::BoundedRecord<AnalyticsCall> calls_;
};

}  // namespace KavoGames::Tracking
