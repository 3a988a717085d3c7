#pragma once
// The parts of the configuration loader that do not depend on the record type: where the built-in
// text comes from, the remote address, the request and the wording of its failure.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/net/http_operation.h"

namespace KavoGames::Config {

/// The text resource at a path such as "Configs/GameConfig/GameConfig"; nullopt when there is none.
using ConfigTextLoader = std::function<std::optional<std::string>(std::string_view path)>;

/// Where the built-in configuration text lives.
inline constexpr std::string_view kLocalGameConfigPath = "Configs/GameConfig/GameConfig";
/// Time limit of one configuration fetch, so that a host that never answers is retried. Usually 10 s.
inline constexpr int kDefaultConfigRequestTimeoutMs = 10000;

namespace config_loader {

/// Set once at start by the application (the same loader as AppConfig's); null: no built-in text.
void SetTextLoader(ConfigTextLoader loader);
/// The built-in configuration text; empty when it is missing or no loader is set.
[[nodiscard]] std::string LoadLocalText();

/// `pattern` with {0} = `version` and {1} = `millis`; the pattern itself (logged) when it is malformed.
[[nodiscard]] std::string FormatRemoteURL(std::string_view pattern, std::string_view version, std::int64_t millis);
/// The address of the next fetch from `pattern`, the application version and the wall clock.
[[nodiscard]] std::string CurrentRemoteURL(std::string_view pattern);
/// Logs "config url:" + the address and starts the GET on the shared HTTP client.
[[nodiscard]] std::shared_ptr<engine::HttpOperation> StartFetch(std::string_view pattern, int timeout_ms);

/// The request failed: no reply, a non-2xx status or an empty body.
[[nodiscard]] bool Failed(const engine::HttpResponse& response);
/// The request's error as the log reports it: the transport error, else the HTTP status.
[[nodiscard]] std::string ErrorText(const engine::HttpResponse& response);
/// Logs the three lines of a failed fetch.
void LogFailure(const engine::HttpResponse& response, bool readLocal);
/// "True" or "False", as the log lines write a flag.
[[nodiscard]] std::string_view FlagText(bool flag) noexcept;
/// Logs `prefix` + `text`, shortened (with its size) when the text is too long for a log line.
void LogText(std::string_view prefix, std::string_view text);

}  // namespace config_loader
}  // namespace KavoGames::Config
