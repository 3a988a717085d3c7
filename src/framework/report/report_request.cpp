/*
 * Runs one report exchange and turns its outcome into a single HTTPResponse for the callback.
 * Start builds the request and sends it; Handle sorts the reply into failure, status 200 or
 * another status. An exception in Start reaches the callback as ERR_EXCEPTION too, but on the
 * thread that called Start.
 */
#include "framework/report/report_request.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <exception>

#include "engine/log/log.h"
#include "engine/net/http_client.h"

namespace KavoGames::Net {
namespace {

// A report host answers with a short acknowledgement.
constexpr std::size_t kMaxReply = 64u * 1024u;

std::string upper(std::string_view text) {
  std::string result(text);
  // Taking unsigned char matters: std::toupper is undefined for negative values other than EOF.
  std::transform(result.begin(), result.end(), result.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return result;
}

}  // namespace

HTTPRequest::HTTPRequest(std::string url, std::string_view method, int timeout, HTTPCallback callback)
    : url_(std::move(url)), method_(upper(method)), timeout_(timeout), callback_(std::move(callback)) {}

// The object must be owned by a shared_ptr, or shared_from_this throws and the exchange ends in
// the catch below.
void HTTPRequest::Start(engine::HttpClient* client) {
  engine::HttpClient& http = client ? *client : engine::HttpClient::shared();
  try {
    engine::HttpRequest request(url_, method_, timeout_);
    request.set_reply_limit(kMaxReply);
    // The constructor has upper-cased the method, so "post" matches here as well; for other
    // methods the stored bytes are not sent.
    if (method_ == "POST") request.set_body(postBytes_);
    // The request stays alive until its outcome has been handled.
    http.send(std::move(request), [self = shared_from_this()](engine::HttpResponse response) { self->Handle(response); });
  } catch (const std::exception& e) {
    engine::Log::error(e.what());
    engine::Log::message("HttpRequest  Time  Out ");
    CallBack(ERR_EXCEPTION, std::string(e.what()));
  }
}

void HTTPRequest::Handle(const engine::HttpResponse& response) {
  // The error text is tested first, so the status counts only for an exchange that completed.
  if (!response.error.empty()) {
    CallBack(ERR_EXCEPTION, response.error);
  } else if (response.status == 200) {
    CallBack(200, response.body);
  } else {
    // The explicit empty string selects the text overload, which logs the code; the reply body is
    // left out.
    CallBack(response.status, std::string());
  }
}

void HTTPRequest::CallBack(int code, std::vector<std::uint8_t> bytes) {
  if (callback_) callback_(HTTPResponse{code, std::move(bytes), {}});
}

void HTTPRequest::CallBack(int code, const std::string& text) {
  engine::Log::message(fmt::format("Handle Http Callback, code:{0} content:{1}", code, text));
  if (callback_) callback_(HTTPResponse{code, {}, text});
}

}  // namespace KavoGames::Net
