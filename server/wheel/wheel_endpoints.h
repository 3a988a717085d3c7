#pragma once
// POST /rp/draw/info/list, /rp/draw/trigger, /rp/draw/sign, /rp/task/receive, /rp/draw/update/task
// and /rp/exchange: the game's lucky wheel. A request names its player only by `userID`, the id the
// red-packet login gave; every decision is the operator's policy, every day the operator's day.

#include <cstdint>
#include <functional>
#include <optional>

#include "server/http_routes.h"
#include "server/storage/storage.h"
#include "server/wheel/wheel_policy.h"

namespace server {

struct WheelSetup {
  WheelPolicy policy;
  /// Seeds the landings; a random seed when absent.
  std::optional<std::uint64_t> seed;
  /// Milliseconds since 1970-01-01 UTC; the server's clock when empty.
  std::function<std::int64_t()> now_ms;
};

/// Registers the six endpoints. A body that is not the game's (not four zero bytes after a UTF-8
/// JSON object, or a field missing or of another type): 400; no storage: 503; a storage failure:
/// 500. A `userID` that is no red-packet player's: a "TIP:" notice. Refusals the game can show
/// are normal replies: a draw without a chance lands on the no-prize slot with the counts as they were.
void add_wheel_endpoints(HttpRoutes& routes, Storage* storage, const WheelSetup& setup);

}  // namespace server
