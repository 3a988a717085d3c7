#pragma once
// The engine log: plain messages, warnings, errors and exceptions, written at once to the console
// (and a file when asked) and handed to subscribers on the main thread.

#include <exception>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogType { Message, Warning, Error, Exception };

/// One logged line as subscribers see it.
struct LogRecord {
  std::string condition;
  std::string stack_trace;
  LogType type = LogType::Message;
  /// False for a line logged on another thread (delivered later, on the main thread).
  bool main_thread = true;
};

using LogSubscriber = std::function<void(const LogRecord&)>;
using LogSubscriptionId = int;

class Log {
 public:
  /// Plain message: expected conditions.
  static void message(std::string_view text);
  static void warning(std::string_view text);
  /// Errors carry a stack trace of the calling thread.
  static void error(std::string_view text);
  /// Logs "<type>: <what>" with the current stack trace.
  static void exception(const std::exception& e);

  /// Subscribers run on the main thread only, in the order they subscribed.
  [[nodiscard]] static LogSubscriptionId subscribe(LogSubscriber subscriber);
  static void unsubscribe(LogSubscriptionId id);

  /// The calling thread becomes the main thread (the first thread that logs is, until then).
  static void set_main_thread();
  /// Hands lines logged on other threads to the subscribers; called on the main thread every frame.
  static void deliver_pending();

  /// Also writes every line to `path` (appending). Returns false with a logged error when it cannot.
  static bool add_file(const std::filesystem::path& path);
  /// Console output on or off (tests keep it; benchmarks turn it off).
  static void set_console(bool on);
  /// The console shows lines of `lowest` and above only (`--quiet`: warnings); files keep every line.
  static void set_console_threshold(LogType lowest);
};

}  // namespace engine
