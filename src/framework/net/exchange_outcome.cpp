/*
 * Reduces an HTTP response to a status code with a body, an error text or neither. The error is
 * tested first, so it wins over whatever status the response carries.
 */
#include "framework/net/exchange_outcome.h"

#include <fmt/format.h>

#include <utility>

#include "engine/log/log.h"

namespace framework::net {
namespace {

ExchangeOutcome Unread(int code, std::string text) {
  // Logging comes before the return because the return moves text away.
  engine::Log::message(fmt::format("Handle Http Callback, code:{0} content:{1}", code, text));
  return ExchangeOutcome{code, {}, std::move(text)};
}

}  // namespace

ExchangeOutcome OutcomeOf(engine::HttpResponse response) {
  if (!response.error.empty()) return Unread(kExchangeFailed, std::move(response.error));
  if (response.status == 200) return ExchangeOutcome{200, std::move(response.body), {}};
  return Unread(response.status, std::string());
}

void LogUnsent(const std::exception& error) {
  engine::Log::error(error.what());
  engine::Log::message("HttpRequest  Time  Out ");
}

}  // namespace framework::net
