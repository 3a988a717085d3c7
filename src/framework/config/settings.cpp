/*
 * Keeps one installed Settings object behind a mutex and builds new ones from resource text.
 */
#include "framework/config/settings.h"

#include <mutex>

#include "engine/log/log.h"
#include "framework/config/record_json.h"

namespace KavoGames::Config {
namespace {

std::mutex settings_mutex;

Settings& installed() {
  static Settings settings;
  return settings;
}

}  // namespace

const Settings& Settings::Instance() {
  std::lock_guard lock(settings_mutex);
  return installed();
}

// Assigns into the same object that Instance refers to, so references obtained earlier show the
// new values.
void Settings::Install(Settings settings) {
  std::lock_guard lock(settings_mutex);
  installed() = std::move(settings);
}

// Only builds the value; it takes effect once passed to Install.
Settings Settings::FromText(const std::optional<std::string>& json_text) {
  if (!json_text) {
    engine::Log::error("Settings: the resource Configs/Settings is missing; using the defaults");
    return {};
  }
  std::optional<Settings> settings = ParseRecord<Settings>(*json_text);
  if (!settings) {
    // ParseRecord has already logged the cause; this line adds which resource it was.
    engine::Log::error("Settings: Configs/Settings is unreadable; using the defaults");
    return {};
  }
  return *settings;
}

}  // namespace KavoGames::Config
