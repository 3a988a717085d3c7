/*
 * Checks the zero tail, then the encoding, then the JSON, and returns the reason for the first
 * check that fails.
 */
#include "server/redpacket/red_packet_body.h"

#include "framework/report/utf8_text.h"

namespace server {

std::variant<nlohmann::json, std::string> read_red_packet_body(std::string_view body) {
  // The length is given because a plain literal would end at its first zero byte, leaving an empty
  // tail.
  constexpr std::string_view kTail("\0\0\0\0", 4);
  if (!body.ends_with(kTail)) return std::string("the body does not end in four zero bytes");
  const std::string_view text = body.substr(0, body.size() - kTail.size());
  if (!KavoGames::Net::IsUtf8(text)) return std::string("the body text is not UTF-8");
  nlohmann::json object = nlohmann::json::parse(text, nullptr, false);
  if (object.is_discarded() || !object.is_object()) return std::string("the body text is not a JSON object");
  return object;
}

}  // namespace server
