/*
 * Answers each analytics call by building an AnalyticsCall and a one-line log text and handing
 * both to record, which logs the line and keeps the call in memory. The readers start from calls,
 * which copies the kept calls under the lock, and then narrow that copy by service and by method.
 * They match the exact service and method texts the writers use, so a text changed on one side
 * must be changed on the other.
 */
#include "framework/tracking/desktop_analytics_client.h"

#include <fmt/format.h>

#include <utility>

#include "engine/log/log.h"

namespace KavoGames::Tracking {
namespace {

const char* flag(bool value) { return value ? "true" : "false"; }

// Each pair brings its own leading space, so the result can be appended straight to an event name:
// a=1 and b=2 give " a=1 b=2". Absent and empty parameters both give the empty text.
std::string parameters_text(const std::optional<TrackParameters>& parameters) {
  if (!parameters) return "";
  std::string text;
  for (const auto& [key, value] : *parameters) text += fmt::format(" {}={}", key, value);
  return text;
}

}  // namespace

void DesktopAnalyticsClient::talking_data_set_log_enabled(bool enabled) {
  record({"TalkingData", "SetLogEnabled", {flag(enabled)}, std::nullopt},
         fmt::format("SetLogEnabled {}", flag(enabled)));
}

void DesktopAnalyticsClient::talking_data_session_started(const std::string& app_key,
                                                          const std::string& channel_id) {
  // The key stays out of the log.
  record({"TalkingData", "OnStart", {app_key, channel_id}, std::nullopt}, "OnStart channel " + channel_id);
}

void DesktopAnalyticsClient::talking_data_set_exception_report_enabled(bool enabled) {
  record({"TalkingData", "SetExceptionReportEnabled", {flag(enabled)}, std::nullopt},
         fmt::format("SetExceptionReportEnabled {}", flag(enabled)));
}

void DesktopAnalyticsClient::talking_data_session_stopped() {
  record({"TalkingData", "OnEnd", {}, std::nullopt}, "OnEnd");
}

// The key goes into the kept args but not into the log line, which names only the channel.
void DesktopAnalyticsClient::talking_data_ad_tracking_init(const std::string& key,
                                                           const std::string& channel_id) {
  record({"TalkingData", "AdTrackingInit", {key, channel_id}, std::nullopt},
         "AdTrackingInit channel " + channel_id);
}

void DesktopAnalyticsClient::talking_data_on_event(const std::string& event_id,
                                                   const std::optional<std::string>& label,
                                                   const std::optional<TrackParameters>& parameters) {
  // The event name is args[0] and the label, when there is one, args[1]; event_names and events
  // read them back by these positions.
  AnalyticsCall call{"TalkingData", "OnEvent", {event_id}, parameters};
  if (label) call.args.push_back(*label);
  record(std::move(call), "OnEvent " + event_id + parameters_text(parameters));
}

void DesktopAnalyticsClient::apps_flyer_start(const std::string& dev_key, const std::string& app_id,
                                              const std::string& callback_object) {
  record({"AppsFlyer", "Start", {dev_key, app_id, callback_object}, std::nullopt},
         "Start " + app_id + " callbacks to " + callback_object);
}

void DesktopAnalyticsClient::apps_flyer_track_rich_event(const std::string& event_name,
                                                         const std::optional<TrackParameters>& parameters) {
  record({"AppsFlyer", "TrackRichEvent", {event_name}, parameters},
         "TrackRichEvent " + event_name + parameters_text(parameters));
}

void DesktopAnalyticsClient::tracking_io_init(const std::string& app_key, const std::string& channel_id) {
  record({"TrackingIO", "Init", {app_key, channel_id}, std::nullopt}, "Init channel " + channel_id);
}

// The log line is written as it comes, so a caller must leave service keys out of it.
void DesktopAnalyticsClient::record(AnalyticsCall call, const std::string& log_line) {
  engine::Log::message("DesktopAnalytics: " + call.service + "." + log_line);
  // The lock covers only the push; the logging above runs before it is taken.
  const std::lock_guard guard(lock_);
  calls_.push(std::move(call));
}

std::vector<AnalyticsCall> DesktopAnalyticsClient::calls() const {
  const std::lock_guard guard(lock_);
  return calls_.to_vector();
}

std::vector<AnalyticsCall> DesktopAnalyticsClient::calls_of(std::string_view service) const {
  std::vector<AnalyticsCall> found;
  // The loop runs over a copy, so moving calls out of it leaves the kept record whole.
  for (AnalyticsCall& call : calls())
    if (call.service == service) found.push_back(std::move(call));
  return found;
}

std::vector<std::string> DesktopAnalyticsClient::event_names() const {
  std::vector<std::string> names;
  for (const AnalyticsCall& call : calls_of("TalkingData"))
    if (call.method == "OnEvent") names.push_back(call.args.front());
  return names;
}

std::vector<TrackedEvent> DesktopAnalyticsClient::events(std::string_view event_name) const {
  std::vector<TrackedEvent> found;
  for (AnalyticsCall& call : calls_of("TalkingData")) {
    if (call.method != "OnEvent" || call.args.front() != event_name) continue;
    std::optional<std::string> label;
    // The size tells an absent label from an empty one: {"Start"} gives no label, {"Start", ""}
    // gives an empty one.
    if (call.args.size() > 1) label = call.args[1];
    found.push_back(TrackedEvent{call.args.front(), std::move(label), std::move(call.parameters)});
  }
  return found;
}

}  // namespace KavoGames::Tracking
