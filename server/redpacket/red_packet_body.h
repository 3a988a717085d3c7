#pragma once
// A red-packet request body: the UTF-8 JSON text of one object followed by exactly four zero
// bytes. Anything else is refused before a record is read or written.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <variant>

namespace server {

/// The JSON object of `body`, or why it is not a red-packet body.
[[nodiscard]] std::variant<nlohmann::json, std::string> read_red_packet_body(std::string_view body);

}  // namespace server
