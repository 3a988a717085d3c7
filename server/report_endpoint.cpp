#include "server/report_endpoint.h"

#include <fmt/format.h>

#include <chrono>
#include <memory>
#include <optional>
#include <span>

#include "engine/log/log.h"
#include "framework/report/report_frame.h"
#include "framework/report/utf8_text.h"

namespace server {
namespace {

using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

Statement prepare(sqlite3* connection, const char* sql) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(connection, sql, -1, &raw, nullptr) != SQLITE_OK) raw = nullptr;
  return Statement(raw, &sqlite3_finalize);
}

std::int64_t now_ms() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// An empty text when stored; why not otherwise.
std::string store_report(ServerDatabase& database, std::string_view kind, const std::string& text) {
  return database.with_connection([&](sqlite3* connection) -> std::string {
    const Statement insert =
        prepare(connection, "INSERT INTO reports (kind, text, received_ms) VALUES (?1, ?2, ?3)");
    if (!insert) return sqlite3_errmsg(connection);
    sqlite3_bind_text(insert.get(), 1, kind.data(), static_cast<int>(kind.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(insert.get(), 2, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(insert.get(), 3, now_ms());
    if (sqlite3_step(insert.get()) != SQLITE_DONE) return sqlite3_errmsg(connection);
    return {};
  });
}

void answer(httplib::Response& response, int status, const std::string& text) {
  response.status = status;
  response.set_content(text + "\n", "text/plain; charset=utf-8");
}

// The report text of `body`, or nullopt after answering 400.
std::optional<std::string> report_text(std::string_view path, const std::string& body, httplib::Response& response) {
  const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(body.data()), body.size());
  const KavoGames::Net::UnframedReport unframed = KavoGames::Net::UnframeReport(bytes);
  std::string why = unframed.error;
  std::string text = unframed.payload ? std::string(unframed.payload->begin(), unframed.payload->end()) : "";
  if (why.empty() && !KavoGames::Net::IsUtf8(text)) why = "the report text is not UTF-8";
  if (why.empty()) return text;
  engine::Log::error(fmt::format("report {}: refused a body of {} bytes: {}", path, body.size(), why));
  answer(response, 400, why);
  return std::nullopt;
}

void add_report_endpoint(httplib::Server& http, ServerDatabase* database, const std::string& path,
                         std::string_view kind) {
  http.Post(path, [database, path, kind](const httplib::Request& request, httplib::Response& response) {
    if (!database) {
      engine::Log::error(fmt::format("report {}: no database to keep it in", path));
      answer(response, 503, "reports are not kept here");
      return;
    }
    const std::optional<std::string> text = report_text(path, request.body, response);
    if (!text) return;
    if (const std::string failure = store_report(*database, kind, *text); !failure.empty()) {
      engine::Log::error(fmt::format("report {}: cannot store it: {}", path, failure));
      answer(response, 500, "the report could not be stored");
      return;
    }
    answer(response, 200, "ok");
  });
}

}  // namespace

void add_report_endpoints(httplib::Server& http, ServerDatabase* database) {
  add_report_endpoint(http, database, "/event", "event");
  add_report_endpoint(http, database, "/MusicError", "error");
}

std::vector<StoredReport> read_reports(ServerDatabase& database, std::string_view kind) {
  return database.with_connection([kind](sqlite3* connection) {
    std::vector<StoredReport> reports;
    const Statement select =
        prepare(connection, "SELECT id, kind, text, received_ms FROM reports WHERE kind = ?1 ORDER BY id");
    if (!select) {
      engine::Log::error(fmt::format("reports: cannot read them: {}", sqlite3_errmsg(connection)));
      return reports;
    }
    sqlite3_bind_text(select.get(), 1, kind.data(), static_cast<int>(kind.size()), SQLITE_TRANSIENT);
    while (sqlite3_step(select.get()) == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 2));
      reports.push_back(StoredReport{sqlite3_column_int64(select.get(), 0),
                                     reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 1)),
                                     std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(select.get(), 2))),
                                     sqlite3_column_int64(select.get(), 3)});
    }
    return reports;
  });
}

}  // namespace server
