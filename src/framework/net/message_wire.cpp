/*
 * An empty marker matches nothing, although every text starts with it.
 */
#include "framework/net/message_wire.h"

namespace framework::net {

bool IsNotice(std::string_view reply, std::string_view marker) noexcept {
  return !marker.empty() && reply.starts_with(marker);
}

}  // namespace framework::net
