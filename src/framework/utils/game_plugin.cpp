/*
 * Carries the game's requests to the Android host through the bridge, which reports failure by
 * throwing platform::HostError. Two private helpers hold the error handling: one wraps identifier
 * lookups and turns an error into an empty text, the other wraps calls on the web-view plugin and
 * only logs. ReadAndroidID and getApplicationContext have no guard, so their callers must expect
 * the exception.
 */
#include "framework/utils/game_plugin.h"

#include <functional>

#include "engine/log/log.h"
#include "engine/render/screen.h"
#include "platform/android/android_bridge.h"
#include "platform/android/host_classes.h"

namespace KavoGames::Utils {

namespace {

using platform::AndroidBridge;
namespace host = platform::host;

/// Runs a host lookup, logging what it got; an error is logged and gives the empty text.
std::string guarded_lookup(const char* name, const std::function<std::string()>& lookup) {
  try {
    // A lookup may chain several host calls; a HostError from any of them ends it here, so callers
    // test for an empty text instead of catching. Other exception types still pass through.
    std::string value = lookup();
    engine::Log::message(std::string(name) + ": " + value);
    return value;
  } catch (const platform::HostError& e) {
    engine::Log::error(std::string(name) + " failed: " + e.what());
    return {};
  }
}

/// Calls `method` on the host's web-view plugin instance; an error is logged.
void call_web_view(const char* method, const platform::HostArgs& args) {
  try {
    // The plugin instance is fetched again for each call, so no host reference is held between
    // calls. Both steps share one guard, since the second needs the object from the first.
    const platform::HostValue plugin = AndroidBridge::call_static(host::kWebViewPlugin, "getInstance");
    AndroidBridge::call(plugin.as_object(), method, args);
  } catch (const platform::HostError& e) {
    engine::Log::error(std::string("GamePlugin ") + method + " failed: " + e.what());
  }
}

}  // namespace

float GamePlugin::screenBoundsWidth() { return static_cast<float>(engine::Screen::width()); }

float GamePlugin::screenBoundsHeight() { return static_cast<float>(engine::Screen::height()); }

void GamePlugin::AVAudioSession(bool) {}

void GamePlugin::showCommentPrompt() { call_web_view("ShowComment", {}); }

void GamePlugin::showUpdatePrompt(bool forceUpdate, const std::string& title, const std::string& desc,
                                  const std::string& updateURL) {
  // The host has no update prompt of its own, so the update page is shown in its web view.
  engine::Log::message("GamePlugin.showUpdatePrompt force=" + std::string(forceUpdate ? "true" : "false") + " " +
                       title + ": " + desc);
  // Without an address there is no page to open, so the request ends with a warning. `forceUpdate`
  // and `desc` reach only the log and do not change how the page is shown.
  if (updateURL.empty()) {
    engine::Log::warning("GamePlugin.showUpdatePrompt: no update address");
    return;
  }
  openWebView(updateURL, title);
}

void GamePlugin::openWebView(const std::string& url, const std::string& title) {
  call_web_view("openWebView", {url, title});
}

platform::HostObject GamePlugin::getApplicationContext() {
  return AndroidBridge::call(AndroidBridge::current_activity(), "getApplicationContext").as_object();
}

std::string GamePlugin::GetIMEI() {
  return guarded_lookup("GetIMEI", [] {
    // The service name is read from the host's Context class, then handed to getSystemService to
    // get the telephony object that knows the device ID.
    const platform::HostValue service = AndroidBridge::get_static(host::kContext, host::kTelephonyService);
    const platform::HostValue telephony = AndroidBridge::call(getApplicationContext(), "getSystemService", {service});
    return AndroidBridge::call(telephony.as_object(), "getDeviceId").as_string();
  });
}

std::string GamePlugin::GetOAID() {
  return guarded_lookup("GetOAID", [] {
    return AndroidBridge::call(AndroidBridge::current_activity(), "GetOAID").as_string();
  });
}

std::string GamePlugin::GetAndroidID() { return guarded_lookup("GetAndroidID", ReadAndroidID); }

std::string GamePlugin::GetIdfv() { return {}; }

// The missing guard is deliberate for callers that must tell a failure from an empty ID:
// GameUtils::GetAccount catches the error and falls back to its stored account.
std::string GamePlugin::ReadAndroidID() {
  const platform::HostValue resolver = AndroidBridge::call(AndroidBridge::current_activity(), "getContentResolver");
  return AndroidBridge::call_static(host::kSettingsSecure, "getString", {resolver, std::string(host::kAndroidId)})
      .as_string();
}

}  // namespace KavoGames::Utils
