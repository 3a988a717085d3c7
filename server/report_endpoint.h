#pragma once
// POST /event and /MusicError: the game's event and error reports, taken out of their frame and
// kept in the storage. Nothing in a report is trusted: a body that is no frame, or whose text is
// not UTF-8, is refused and stored nowhere.

#include "server/http_routes.h"
#include "server/storage/storage.h"

namespace server {

/// Registers both endpoints: 200 for a stored report, 400 for a malformed one, 503 without a
/// storage and 500 when storing fails (both logged).
void add_report_endpoints(HttpRoutes& routes, Storage* storage);

}  // namespace server
