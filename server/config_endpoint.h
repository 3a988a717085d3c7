#pragma once
// GET /config/{version}: the game configuration text from the operator's file, read afresh on
// every request so that an edit takes effect at the next fetch.

#include "server/http_routes.h"

#include <filesystem>

namespace server {

/// Serves `config_file` as application/json. A file that is missing, unreadable or not a game
/// configuration with at least one variant answers 503 with a logged error, so that the game keeps
/// its built-in configuration and asks again rather than taking a text it cannot use.
void add_config_endpoint(HttpRoutes& routes, std::filesystem::path config_file);

}  // namespace server
