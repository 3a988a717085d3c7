#pragma once
// POST /event and /MusicError: the game's event and error reports, taken out of their frame and
// kept in the database. Nothing in a report is trusted: a body that is no frame, or whose text is
// not UTF-8, is refused and stored nowhere.

#include <httplib.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "server/server_database.h"

namespace server {

/// One report as stored.
struct StoredReport {
  std::int64_t id = 0;
  /// "event" or "error".
  std::string kind;
  /// The payload text.
  std::string text;
  /// When it arrived, milliseconds since 1970-01-01 UTC.
  std::int64_t received_ms = 0;
};

/// Registers both endpoints: 200 for a stored report, 400 for a malformed one, 503 without a
/// database and 500 when storing fails (both logged).
void add_report_endpoints(httplib::Server& http, ServerDatabase* database);

/// The stored reports of `kind` ("event" or "error"), oldest first; empty (logged) on failure.
[[nodiscard]] std::vector<StoredReport> read_reports(ServerDatabase& database, std::string_view kind);

}  // namespace server
