#include "redpacket/net/http_request.h"

#include <fmt/format.h>

#include <exception>

#include "engine/log/log.h"
#include "engine/net/http_client.h"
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
    client.send(request_,
                [self = shared_from_this()](engine::HttpResponse response) { self->Handle(response); });
  } catch (const std::exception& e) {
    NetworkManager::QueueErrorCallBack();
    engine::Log::error(e.what());
    engine::Log::message("HttpRequest  Time  Out ");
    if (uncalled_) uncalled_();
  }
}

void HTTPRequest::Handle(const engine::HttpResponse& response) {
  if (!response.error.empty()) {
    CallBack(ERR_EXCEPTION, response.error);
  } else if (response.status == 200) {
    CallBack(200, response.body);
  } else {
    CallBack(response.status, std::string());
  }
}

void HTTPRequest::CallBack(int code, std::vector<std::uint8_t> bytes) {
  if (callback_) callback_(HTTPResponse{code, std::move(bytes), {}});
}

void HTTPRequest::CallBack(int code, const std::string& text) {
  engine::Log::message(fmt::format("Handle Http Callback, code:{0} content:{1}", code, text));
  if (code == ERR_EXCEPTION) NetworkManager::QueueErrorCallBack();
  if (callback_) callback_(HTTPResponse{code, {}, text});
}

}  // namespace kavo
