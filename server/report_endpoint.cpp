/*
 * Takes game reports from two POST paths that share one handler and differ only in path and kind.
 * The body is unframed and checked as UTF-8, then stored with its kind and the server's time;
 * every way out of the handler writes exactly one reply.
 */
#include "server/report_endpoint.h"

#include <fmt/format.h>

#include <chrono>
#include <optional>
#include <span>

#include "engine/log/log.h"
#include "framework/report/report_frame.h"
#include "framework/report/utf8_text.h"

namespace server {
namespace {

std::int64_t now_ms() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

void answer(HttpReply& response, int status, const std::string& text) {
  response.status = status;
  response.set_content(text + "\n", "text/plain; charset=utf-8");
}

// The report text of `body`, or nullopt after answering 400.
std::optional<std::string> report_text(std::string_view path, const std::string& body, HttpReply& response) {
  // A view of the body's bytes without a copy, valid only while the body lives.
  const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(body.data()), body.size());
  const KavoGames::Net::UnframedReport unframed = KavoGames::Net::UnframeReport(bytes);
  std::string why = unframed.error;
  // Without a payload the text stays empty, and the frame's error is what refuses it. The UTF-8
  // test runs only when there is no such error.
  std::string text = unframed.payload ? std::string(unframed.payload->begin(), unframed.payload->end()) : "";
  if (why.empty() && !KavoGames::Net::IsUtf8(text)) why = "the report text is not UTF-8";
  if (why.empty()) return text;
  // The log gets the size and the reason, not the body itself.
  engine::Log::error(fmt::format("report {}: refused a body of {} bytes: {}", path, body.size(), why));
  answer(response, 400, why);
  return std::nullopt;
}

void add_report_endpoint(HttpRoutes& routes, Storage* storage, const std::string& path, std::string_view kind) {
  // The path is copied into the handler, but `kind` is only a view. It must point to text that
  // outlives the routes, as the literals passed below do.
  routes.post(path, [storage, path, kind](const HttpRequest& request, HttpReply& response) {
    if (!storage) {
      engine::Log::error(fmt::format("report {}: no storage to keep it in", path));
      answer(response, 503, "reports are not kept here");
      return;
    }
    const std::optional<std::string> text = report_text(path, request.body, response);
    if (!text) return;
    if (!storage->add_report(kind, *text, now_ms())) {
      engine::Log::error(fmt::format("report {}: cannot store it", path));
      answer(response, 500, "the report could not be stored");
      return;
    }
    answer(response, 200, "ok");
  });
}

}  // namespace

// With a null storage both paths are still registered and answer 503.
void add_report_endpoints(HttpRoutes& routes, Storage* storage) {
  add_report_endpoint(routes, storage, "/event", "event");
  add_report_endpoint(routes, storage, "/MusicError", "error");
}

}  // namespace server
