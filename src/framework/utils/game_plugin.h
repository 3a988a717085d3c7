#pragma once
// The game's calls into the host application: screen size, the comment and update prompts, web
// pages, and the device identifiers the host knows.

#include <string>

#include "platform/android/host_value.h"

namespace KavoGames::Utils {

class GamePlugin {
 public:
  /// Screen width in pixels.
  [[nodiscard]] static float screenBoundsWidth();
  /// Screen height in pixels.
  [[nodiscard]] static float screenBoundsHeight();
  /// Nothing to do: Android has no audio session to manage.
  static void AVAudioSession(bool state);
  /// Asks the host's web-view plugin to show the comment prompt.
  static void showCommentPrompt();
  /// Shows the update page `updateURL` in the host's web view, titled `title`.
  static void showUpdatePrompt(bool forceUpdate, const std::string& title, const std::string& desc,
                               const std::string& updateURL);
  /// Asks the host's web-view plugin to show `url` titled `title`.
  static void openWebView(const std::string& url, const std::string& title);
  /// The activity's application context; throws platform::HostError.
  [[nodiscard]] static platform::HostObject getApplicationContext();
  /// The IMEI from the telephony service; empty (error logged) when the host gives none.
  [[nodiscard]] static std::string GetIMEI();
  /// The activity's OAID; empty (error logged) when the host gives none.
  [[nodiscard]] static std::string GetOAID();
  /// The secure setting "android_id"; empty (error logged) when the host gives none.
  [[nodiscard]] static std::string GetAndroidID();
  /// Always empty: there is no vendor identifier on Android.
  [[nodiscard]] static std::string GetIdfv();

  /// GetAndroidID without the guard: host errors reach the caller.
  [[nodiscard]] static std::string ReadAndroidID();
};

}  // namespace KavoGames::Utils
