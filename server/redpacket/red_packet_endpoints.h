#pragma once
// POST /rp/login/v2, /rp/look/ad/v2, /rp/cash/v2, /rp/cash/trigger/v2 and /rp/cash/record/v2: the
// game's red packets. A player is found, or created, by the "gamePackage" and "deviceudid" headers
// on every path; money is kept in fen and every decision is the operator's policy.

#include <cstdint>
#include <functional>
#include <optional>

#include "server/http_routes.h"
#include "server/redpacket/red_packet_policy.h"
#include "server/storage/storage.h"

namespace server {

struct RedPacketSetup {
  RedPacketPolicy policy;
  /// Seeds the draws (grants, amounts, ids); a random seed when absent.
  std::optional<std::uint64_t> seed;
  /// Milliseconds since 1970-01-01 UTC; the server's clock when empty.
  std::function<std::int64_t()> now_ms;
};

/// Registers the five endpoints. A body that is not the game's (not four zero bytes after a UTF-8
/// JSON object) or missing headers: 400; a package the policy does not serve: 403; no storage:
/// 503; a storage failure: 500. Nothing is stored for any of them.
void add_red_packet_endpoints(HttpRoutes& routes, Storage* storage, const RedPacketSetup& setup);

}  // namespace server
