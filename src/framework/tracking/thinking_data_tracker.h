#pragma once
// A tracker for the ThinkingData service, reached through the host's ThinkingData plug-in: it
// forwards the events the application configuration maps, with the ad impression they came with.

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "framework/tracking/data_tracker.h"

namespace KavoGames::Tracking {

class ThinkingDataTracker final : public DataTracker {
 public:
  static inline const std::string AtadInfoKey = "callbackInfo";
  static inline const std::string AppIDKey = "appID";
  /// The host class, set by init.
  static inline std::string thinkingAnalytics;

  /// The ad network's impression callback, read from its JSON by field name.
  struct ATCallbackInfo {
    std::int32_t network_firm_id = 0;
    std::string adsource_id;
    std::int32_t adsource_index = 0;
    double adsource_price = 0.0;
    std::int32_t adsource_isheaderbidding = 0;
    std::string id;
    double publisher_revenue = 0.0;
    std::string currency;
    std::string country;
    std::string adunit_id;
    std::string adunit_format;
    std::string precision;
    std::string network_type;
    std::string network_placement_id;
    std::int32_t ecpm_level = 0;
    std::int32_t segment_id = 0;
    std::string scenario_id;
    std::string scenario_reward_name;
    std::int32_t scenario_reward_number = 0;
    std::string placement_reward_name;
    std::int32_t placement_reward_number = 0;
    std::string sub_channel;
    std::string channel;
    nlohmann::json custom_rule = nlohmann::json::object();

    /// The callback in `json_text`; throws a std::exception (a JSON error, a text that is no object
    /// or nests too deeply, a number out of its field's range) when it is no such object.
    [[nodiscard]] static ATCallbackInfo FromJson(const std::string& json_text);

   private:
    std::string callbackJson;
  };

  /// The record sent to ThinkingData; its JSON form lists the fields in this order.
  struct Shushu {
    std::int32_t network_firm_id = 0;
    std::int32_t adsource_index = 0;
    double adsource_price = 0.0;
    std::int32_t adsource_isheaderbidding = 0;
    std::string id;
    double publisher_revenue = 0.0;
    std::string currency;
    std::string precision;
    std::string network_placement_id;
    std::string packagename;
    std::string appcode;
    std::string topon_appid;
    std::string first_active_time;
    std::string userType;

    [[nodiscard]] std::string ToJson() const;
  };

  /// Starts the host's ThinkingData plug-in with the application configuration's key and address.
  void init(const std::string& parameters) override;
  void trackEvent(const std::string& eventName, const std::string& label,
                  const std::optional<TrackParameters>& parameters,
                  const std::optional<TrackParameters>& atadInfoParameters) override;
  void trackLevel(const std::string&, const std::string&) override {}

  /// The ad JSON of an event: empty without an impression callback.
  [[nodiscard]] static std::string AdJson(const std::optional<TrackParameters>& atadInfoParameters);
};

}  // namespace KavoGames::Tracking
