#pragma once
// How a wire hands on the end of one exchange: a failure with its reason, a 200 with its body, or
// any other status with neither. Every outcome but a 200 is logged.

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "engine/net/http_request.h"

namespace framework::net {

/// The status code of an exchange that failed before a reply arrived.
inline constexpr int kExchangeFailed = -1;

struct ExchangeOutcome {
  /// The HTTP status, or kExchangeFailed.
  int statusCode = 0;
  /// The body of a status-200 reply; empty otherwise.
  std::vector<std::uint8_t> body;
  /// Why the exchange failed; empty otherwise.
  std::string error;

  [[nodiscard]] bool Failed() const noexcept { return statusCode == kExchangeFailed; }
};

/// The outcome of `response`, logged as "Handle Http Callback, code:{0} content:{1}" unless a 200.
[[nodiscard]] ExchangeOutcome OutcomeOf(engine::HttpResponse response);
/// Logs a request that could not be handed to the HTTP client, and so has no outcome.
void LogUnsent(const std::exception& error);

}  // namespace framework::net
