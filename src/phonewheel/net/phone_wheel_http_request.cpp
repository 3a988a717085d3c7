/*
 * Runs one HTTP exchange and reports it in two ways: the callback is called directly with the
 * outcome, while the error hook is queued for the main thread. Start hands the request to the
 * client, which passes its response to Handle. The body and the hook have to be set before Start.
 */
#include "phonewheel/net/phone_wheel_http_request.h"

#include <exception>
#include <utility>

#include "engine/net/http_client.h"
#include "framework/core/phonewheel_main_thread_dispatcher.h"
#include "framework/net/exchange_outcome.h"
#include "framework/net/message_wire.h"

namespace PhoneWheel::Net {

PhoneWheelHTTPRequest::PhoneWheelHTTPRequest(std::string url, std::string_view method, int timeout,
                                             PhoneWheelHTTPCallback callback)
    : request_(std::move(url), method, timeout), callback_(std::move(callback)) {
  request_.set_reply_limit(framework::net::kReplyLimit);
}

void PhoneWheelHTTPRequest::Start(engine::HttpClient& client) {
  try {
    // The request stays alive until its outcome has been handled.
    client.send(request_, [self = shared_from_this()](engine::HttpResponse response) {
      self->Handle(std::move(response));
    });
  } catch (const std::exception& e) {
    // The client did not take the request, so the failure is queued here and the callback is not
    // run.
    QueueErrorHook();
    framework::net::LogUnsent(e);
  }
}

void PhoneWheelHTTPRequest::Handle(engine::HttpResponse response) {
  framework::net::ExchangeOutcome outcome = framework::net::OutcomeOf(std::move(response));
  // The outcome is tested before its body and error are moved out below; the callback runs for
  // failed exchanges too.
  if (outcome.Failed()) QueueErrorHook();
  if (callback_)
    callback_(PhoneWheelHTTPResponse{outcome.statusCode, std::move(outcome.body), std::move(outcome.error)});
}

void PhoneWheelHTTPRequest::QueueErrorHook() const {
  if (errorHook_) PhoneWheel::Thread::PhoneWheelMainThreadDispatcher::Enqueue(errorHook_);
}

}  // namespace PhoneWheel::Net
