#pragma once
// GET /privacy: the privacy policy that the game's privacy prompt links to.

#include "server/http_routes.h"

namespace server {

/// Serves the policy page as text/html.
void add_privacy_endpoint(HttpRoutes& routes);

}  // namespace server
