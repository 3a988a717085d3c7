/*
 * Answers a configuration request by reading the operator's file, parsing it with the game's own
 * record types and sending its text on unchanged. A request passes two gates, first the read and
 * then the check, and a failure at either one logs its cause and ends in the same 503 reply.
 * Between requests only the file's path is kept, inside the route's handler.
 */
#include "server/config_endpoint.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>

#include "engine/log/log.h"
#include "framework/config/game_config.h"
#include "framework/config/game_config_group.h"
#include "framework/config/record_json.h"

namespace server {
namespace {

// The whole file, or nullopt with a logged error.
std::optional<std::string> read_config_file(const std::filesystem::path& file) {
  std::error_code error;
  // With an error code this call does not throw. A directory fails the test without a system
  // error, so its message then ends after "file".
  if (!std::filesystem::is_regular_file(file, error)) {
    engine::Log::error(fmt::format("config: {} is not a readable file{}", file.string(),
                                   error ? ": " + error.message() : std::string()));
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  // An empty file sets the fail bit on `text`, not on `in`, so it leaves here as an empty string
  // and is left to the parse.
  if (in) text << in.rdbuf();
  if (!in || in.bad()) {
    engine::Log::error(fmt::format("config: cannot read {}: {}", file.string(), std::strerror(errno)));
    return std::nullopt;
  }
  return std::move(text).str();
}

// Whether the game can take `text`: it reads it with the same records, and needs a variant to choose.
bool is_usable_config(const std::filesystem::path& file, const std::string& text) {
  using Group = KavoGames::Config::GameConfigGroup<GameConfig>;
  const std::optional<Group> group = KavoGames::Config::ParseRecord<Group>(text);
  if (!group) {
    engine::Log::error(fmt::format("config: {} is not a game configuration", file.string()));
    return false;
  }
  if (group->configs.empty()) {
    engine::Log::error(fmt::format("config: {} holds no variant in \"configs\"", file.string()));
    return false;
  }
  return true;
}

void answer_unavailable(HttpReply& response) {
  response.status = 503;
  response.set_content("the game configuration is unavailable\n", "text/plain; charset=utf-8");
}

}  // namespace

void add_config_endpoint(HttpRoutes& routes, std::filesystem::path config_file) {
  routes.get(R"(/config/([^/]+))", [file = std::move(config_file)](const HttpRequest&, HttpReply& response) {
    const std::optional<std::string> text = read_config_file(file);
    // The order matters: `*text` may be read only once the file is known to have been read.
    if (!text || !is_usable_config(file, *text)) {
      answer_unavailable(response);
      return;
    }
    response.headers.emplace_back("Cache-Control", "no-store");
    // The parsed records serve the check alone; the client gets the file's own bytes.
    response.set_content(*text, "application/json");
  });
}

}  // namespace server
