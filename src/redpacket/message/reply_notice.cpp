/*
 * Tells server notices from records and cuts the text to show out of a notice.
 */
#include "redpacket/message/reply_notice.h"

#include "engine/ui/utf8.h"
#include "framework/net/message_wire.h"

namespace kavo {
namespace {

constexpr std::string_view kNoticeMarker = "TIPS";

}  // namespace

std::optional<std::string> NoticeText(std::string_view reply) {
  if (!framework::net::IsNotice(reply, kNoticeMarker)) return std::nullopt;
  const std::string_view rest = reply.substr(kNoticeMarker.size());
  std::size_t after_separator = 0;
  char32_t separator = 0;
  // Steps over one whole character: after "TIPS", a full-width colon takes 3 bytes, so the text
  // starts at byte 3 of the rest.
  engine::utf8_next(rest, after_separator, separator);
  return std::string(rest.substr(after_separator));
}

}  // namespace kavo
