// The events the host application sends to the tracking manager as JSON texts.

#include <exception>
#include <nlohmann/json.hpp>

#include "engine/log/log.h"
#include "framework/tracking/data_tracking_manager.h"
#include "framework/tracking/host_json.h"

namespace KavoGames::Tracking {
namespace {

// The host's members become parameters in the order the host wrote them.
using HostJson = nlohmann::ordered_json;

// Texts as they are, booleans as "True"/"False", null as the empty text, the rest in JSON form.
std::string valueText(const HostJson& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_boolean()) return value.get<bool>() ? "True" : "False";
  if (value.is_null()) return "";
  return value.dump(-1, ' ', false, HostJson::error_handler_t::replace);
}

TrackParameters members(const HostJson& message, const char* name) {
  TrackParameters found;
  const auto member = message.find(name);
  if (member == message.end() || !member->is_object()) return found;
  for (const auto& [key, value] : member->items()) found[key] = valueText(value);
  return found;
}

}  // namespace

void DataTrackingManager::NativeTrackEvent(const std::string& jsonData) {
  if (jsonData.empty()) return;
  try {
    const HostJson message = parse_host_json<HostJson>(jsonData);
    if (!message.is_object() || !message.contains("eventName")) return;
    trackEvent(valueText(message["eventName"]), members(message, "parameters"),
               members(message, "atadInfoParameters"));
  } catch (const std::exception& e) {
    engine::Log::error("JavaTrackEvent Error");
    engine::Log::message(std::string("JavaTrackEvent: ") + e.what());
  }
}

void DataTrackingManager::IOSNativeTrackEvent(const std::string& jsonData) {
  if (jsonData.empty()) return;
  try {
    const HostJson message = parse_host_json<HostJson>(jsonData);
    if (!message.is_object() || !message.contains("eventName")) return;
    TrackParameters parameters;
    TrackParameters atadInfoParameters;
    if (message.contains("position")) parameters["position"] = valueText(message["position"]);
    if (message.contains("callbackInfo"))
      atadInfoParameters["callbackInfo"] = valueText(message["callbackInfo"]);
    trackEvent(valueText(message["eventName"]), std::move(parameters), std::move(atadInfoParameters));
  } catch (const std::exception& e) {
    engine::Log::error("IOSrackEvent Error");
    engine::Log::message(std::string("IOSrackEvent: ") + e.what());
  }
}

}  // namespace KavoGames::Tracking
