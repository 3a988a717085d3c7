#include "phonewheel/net/phone_wheel_http_request.h"

#include <fmt/format.h>

#include <exception>

#include "engine/log/log.h"
#include "engine/net/http_client.h"
#include "framework/core/phonewheel_main_thread_dispatcher.h"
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
    client.send(request_, [self = shared_from_this()](engine::HttpResponse response) { self->Handle(response); });
  } catch (const std::exception& e) {
    QueueErrorHook();
    engine::Log::error(e.what());
    engine::Log::message("HttpRequest  Time  Out ");
  }
}

void PhoneWheelHTTPRequest::Handle(const engine::HttpResponse& response) {
  if (!response.error.empty()) {
    CallBack(ERR_EXCEPTION, response.error);
  } else if (response.status == 200) {
    CallBack(200, response.body);
  } else {
    CallBack(response.status, std::string());
  }
}

void PhoneWheelHTTPRequest::CallBack(int code, std::vector<std::uint8_t> bytes) {
  if (callback_) callback_(PhoneWheelHTTPResponse{code, std::move(bytes), {}});
}

void PhoneWheelHTTPRequest::CallBack(int code, const std::string& text) {
  engine::Log::message(fmt::format("Handle Http Callback, code:{0} content:{1}", code, text));
  if (code == ERR_EXCEPTION) QueueErrorHook();
  if (callback_) callback_(PhoneWheelHTTPResponse{code, {}, text});
}

void PhoneWheelHTTPRequest::QueueErrorHook() const {
  if (errorHook_) PhoneWheel::Thread::PhoneWheelMainThreadDispatcher::Enqueue(errorHook_);
}

}  // namespace PhoneWheel::Net
