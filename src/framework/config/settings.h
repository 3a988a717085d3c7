#pragma once
// Values that are settings and that no configuration record holds, read from the resource
// "Configs/Settings" (a `--resources` folder can replace it): report hosts, the privacy page, the
// font file, a test CA file and the debug ad adapter's readiness.

#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "framework/config/record_field.h"

namespace KavoGames::Config {

struct Settings {
  std::string privacyPolicyUrl;
  std::string eventReportUrl;   // the event report host; "/event" is appended
  std::string errorReportUrl;   // the error report host; "/MusicError" is appended
  std::string fontFile;         // empty: found at run time
  std::string caFile;           // an extra CA for tests; empty by default
  bool debugAdReady = true;

  static constexpr std::string_view kResourcePath = "Configs/Settings";

  /// The settings in force: the installed ones, the defaults before that.
  [[nodiscard]] static const Settings& Instance();
  static void Install(Settings settings);
  /// Settings read from a resource text; defaults (with a logged error) when it is absent or unreadable.
  [[nodiscard]] static Settings FromText(const std::optional<std::string>& json_text);
};

constexpr auto record_fields(std::type_identity<Settings>) {
  return std::tuple{field("privacyPolicyUrl", &Settings::privacyPolicyUrl),
                    field("eventReportUrl", &Settings::eventReportUrl),
                    field("errorReportUrl", &Settings::errorReportUrl),
                    field("fontFile", &Settings::fontFile),
                    field("caFile", &Settings::caFile),
                    field("debugAdReady", &Settings::debugAdReady)};
}

}  // namespace KavoGames::Config
