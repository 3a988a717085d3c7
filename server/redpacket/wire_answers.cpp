/*
 * Writes the replies of the red-packet wire and logs each refusal and failure under the caller's
 * group name. read_body joins the two: it parses the request body and answers 400 itself when that
 * fails.
 */
#include "server/redpacket/wire_answers.h"

#include <fmt/format.h>

#include <variant>

#include "engine/log/log.h"
#include "server/redpacket/red_packet_body.h"

namespace server {

void answer_text(HttpReply& reply, int status, std::string text) {
  reply.status = status;
  reply.set_content(std::move(text), "text/plain; charset=utf-8");
}

// The status is left as it was. dump() throws on text that is not UTF-8, so a record must hold
// only UTF-8 texts.
void answer_json(HttpReply& reply, const nlohmann::ordered_json& record) {
  reply.set_content(record.dump(), "application/json; charset=utf-8");
}

void refuse(HttpReply& reply, std::string_view group, std::string_view path, int status,
            std::string_view why) {
  engine::Log::message(fmt::format("{} {}: refused: {}", group, path, why));
  answer_text(reply, status, std::string(why) + "\n");
}

void storage_failed(HttpReply& reply, std::string_view group, std::string_view path) {
  engine::Log::error(fmt::format("{} {}: the storage failed", group, path));
  // The client gets a general sentence; the group and path go only to the log.
  answer_text(reply, 500, "the request could not be answered\n");
}

std::optional<nlohmann::json> read_body(const HttpRequest& request, HttpReply& reply,
                                        std::string_view group) {
  std::variant<nlohmann::json, std::string> body = read_red_packet_body(request.body);
  if (const auto* why = std::get_if<std::string>(&body)) {
    refuse(reply, group, request.path, 400, *why);
    return std::nullopt;
  }
  return std::move(std::get<nlohmann::json>(body));
}

}  // namespace server
