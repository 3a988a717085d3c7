/*
 * Runs one exchange and reports its end in one of two ways: Handle() passes an outcome to the
 * callback, or Start() runs the uncalled hook when sending throws. Both paths queue the error hook
 * for a failure.
 */
#include "redpacket/net/http_request.h"

#include <exception>
#include <utility>

#include "engine/net/http_client.h"
#include "framework/net/exchange_outcome.h"
#include "framework/net/message_wire.h"
#include "redpacket/net/network_manager.h"

namespace kavo {

HTTPRequest::HTTPRequest(std::string url, std::string_view method, int timeout, HTTPCallback callback)
    : request_(std::move(url), method, timeout), callback_(std::move(callback)) {
  request_.set_reply_limit(framework::net::kReplyLimit);
}

void HTTPRequest::Start(engine::HttpClient& client) {
  try {
    // The request stays alive until its outcome has been handled.
    client.send(request_, [self = shared_from_this()](engine::HttpResponse response) {
      self->Handle(std::move(response));
    });
  } catch (const std::exception& e) {
    // The callback gets no outcome on this path, so the uncalled hook is what tells the sender
    // that no reply will come.
    NetworkManager::QueueErrorCallBack();
    framework::net::LogUnsent(e);
    if (uncalled_) uncalled_();
  }
}

void HTTPRequest::Handle(engine::HttpResponse response) {
  framework::net::ExchangeOutcome outcome = framework::net::OutcomeOf(std::move(response));
  if (outcome.Failed()) NetworkManager::QueueErrorCallBack();
  // Called for failures too, with the error text filled in.
  if (callback_)
    callback_(HTTPResponse{outcome.statusCode, std::move(outcome.body), std::move(outcome.error)});
}

}  // namespace kavo
