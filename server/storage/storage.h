#pragma once
// The one seam between the server's endpoint groups and where their records live. Every call is
// one transaction: an endpoint that reads, checks and writes does so in a single call, so two
// requests never interleave inside it. SqliteStorage is the embedded backend; a database shared by
// several servers is another implementation of this class (docs/server.md).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

class Storage {
 public:
  virtual ~Storage() = default;

  /// Keeps a report of `kind` ("event" or "error"); false, with a logged error, when it cannot.
  [[nodiscard]] virtual bool add_report(std::string_view kind, std::string_view text,
                                        std::int64_t received_ms) = 0;
  /// The reports of `kind`, oldest first; empty, with a logged error, on failure.
  [[nodiscard]] virtual std::vector<StoredReport> reports(std::string_view kind) = 0;
};

}  // namespace server
