#pragma once
// The answers shared by the endpoint groups that speak the game's red-packet wire (the red packets
// and the wheel): replies, refusals and failures, each logged under the group's name.

#include <cstddef>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "server/http_routes.h"

namespace server {

void answer_text(HttpReply& reply, int status, std::string text);
void answer_json(HttpReply& reply, const nlohmann::ordered_json& record);
void refuse(HttpReply& reply, std::string_view group, std::string_view path, int status,
            std::string_view why);
void storage_failed(HttpReply& reply, std::string_view group, std::string_view path);

/// The JSON object of the request's body, or nullopt after refusing the request.
[[nodiscard]] std::optional<nlohmann::json> read_body(const HttpRequest& request, HttpReply& reply,
                                                      std::string_view group);

/// Routes each POST path of `endpoints` to its endpoint, which gets the group's shared state.
template <class Group, std::size_t N>
void post_endpoints(
    HttpRoutes& routes, const std::shared_ptr<Group>& group,
    const std::pair<const char*, void (*)(Group&, const HttpRequest&, HttpReply&)> (&endpoints)[N]) {
  for (const auto& [path, endpoint] : endpoints) {
    routes.post(path, [group, endpoint = endpoint](const HttpRequest& request, HttpReply& reply) {
      endpoint(*group, request, reply);
    });
  }
}

}  // namespace server
