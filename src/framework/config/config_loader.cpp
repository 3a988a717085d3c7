/*
 * Carries out the steps of a configuration fetch that need no record type. StartFetch builds the
 * address from the pattern, logs it and returns the running request without waiting; the caller
 * polls it, then asks Failed about the response and hands a bad one to LogFailure. The built-in
 * text takes a separate path, through a loader held in one mutex-guarded slot that has to be
 * filled before LoadLocalText can return anything.
 */
#include "framework/config/config_loader.h"

#include <fmt/format.h>

#include <mutex>
#include <utility>

#include "engine/log/log.h"
#include "engine/net/http_client.h"
#include "engine/time/wall_clock.h"
#include "framework/config/app_config.h"

namespace KavoGames::Config::config_loader {
namespace {

// Longer texts are logged by their head only: a huge reply must not flood the log.
constexpr std::size_t kMaxLoggedText = 64u * 1024u;
constexpr std::size_t kLoggedHead = 512u;
// A configuration is a few KiB; a reply far longer than that comes from a host gone wrong.
constexpr std::size_t kMaxConfigReply = 4u << 20;

struct TextLoaderSlot {
  std::mutex mutex;
  ConfigTextLoader loader;
};

// A function-local static is built on first use, so the slot is ready even for a call made during
// static initialisation.
TextLoaderSlot& slot() {
  static TextLoaderSlot instance;
  return instance;
}

}  // namespace

void SetTextLoader(ConfigTextLoader loader) {
  std::lock_guard lock(slot().mutex);
  slot().loader = std::move(loader);
}

std::string LoadLocalText() {
  ConfigTextLoader loader;
  {
    // Only the copy happens under the lock. The loader runs after its release, so a slow one
    // blocks no other thread and one that calls SetTextLoader does not deadlock.
    std::lock_guard lock(slot().mutex);
    loader = slot().loader;
  }
  if (!loader) return {};
  return loader(kLocalGameConfigPath).value_or(std::string{});
}

std::string FormatRemoteURL(std::string_view pattern, std::string_view version, std::int64_t millis) {
  try {
    // The pattern is known only at run time, so its mistakes surface as format_error here instead
    // of at compile time. "v{0}_{1}" with "1.2" and 5000 gives "v1.2_5000".
    return fmt::format(fmt::runtime(pattern), version, millis);
  } catch (const fmt::format_error& e) {
    engine::Log::error(fmt::format("config url pattern \"{}\" is malformed: {}", pattern, e.what()));
    return std::string(pattern);
  }
}

std::string CurrentRemoteURL(std::string_view pattern) {
  using KavoGames::BuildTools::Config::AppConfig;
  return FormatRemoteURL(pattern, AppConfig::Instance().version, engine::WallClock::current()->unix_millis());
}

std::shared_ptr<engine::HttpOperation> StartFetch(std::string_view pattern, int timeout_ms) {
  std::string url = CurrentRemoteURL(pattern);
  engine::Log::message("config url:" + url);
  engine::HttpRequest request(std::move(url), "GET", timeout_ms);
  request.set_reply_limit(kMaxConfigReply);
  return engine::HttpClient::shared().start(std::move(request));
}

bool Failed(const engine::HttpResponse& response) { return !response.ok() || response.body.empty(); }

std::string ErrorText(const engine::HttpResponse& response) {
  if (!response.error.empty()) return response.error;
  if (response.status < 200 || response.status >= 300) return fmt::format("HTTP/1.1 {}", response.status);
  // A 2xx reply that failed only because its body is empty ends here, so its logged error is
  // blank.
  return {};
}

void LogFailure(const engine::HttpResponse& response, bool readLocal) {
  const std::string error = ErrorText(response);
  engine::Log::message("error:" + error);
  LogText("text:", response.text());
  engine::Log::error(fmt::format("{}, readLocal:{}", error, FlagText(readLocal)));
}

std::string_view FlagText(bool flag) noexcept { return flag ? "True" : "False"; }

void LogText(std::string_view prefix, std::string_view text) {
  if (text.size() <= kMaxLoggedText) {
    engine::Log::message(fmt::format("{}{}", prefix, text));
    return;
  }
  // A text of 70000 bytes exceeds the 65536 limit: its first 512 bytes are logged, then "...
  // (70000 bytes)".
  engine::Log::message(fmt::format("{}{}... ({} bytes)", prefix, text.substr(0, kLoggedHead), text.size()));
}

}  // namespace KavoGames::Config::config_loader
