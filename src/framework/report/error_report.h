#pragma once
// The error reporter: error and exception lines of the game's log, with a device header, posted to
// the error report host ("/MusicError" on the host of the settings) when the configuration allows.

#include <cstdint>
#include <span>
#include <string>

#include "engine/log/log.h"

namespace KavoGames::Net {

class ErrorReport {
 public:
  /// Minimum seconds between two error lines; a closer one is dropped and restarts the wait.
  static constexpr double messageUpdateSendInterval = 0.1;
  /// Request time-out in milliseconds.
  static constexpr int timeOut = 5000;

  /// Start-up hook, run once when the application starts: builds the device header and listens to
  /// the log. Later calls do nothing.
  static void DoSomething();
  /// Posts `condition` unless it is too close to the last error line or a duplicate of a reported
  /// condition or stack trace. Main thread only.
  static void AddError(const std::string& condition, const std::string& stackTrace);
  /// The same as HttpReport::HttpPost.
  static void HttpPost(const std::string& url, std::span<const std::uint8_t> payload, int timeOut);

 private:
  static void Init();
  static void CSLogErrorHandler(const std::string& condition, const std::string& stackTrace, engine::LogType type);
};

}  // namespace KavoGames::Net
