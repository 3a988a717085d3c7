/*
 * Wraps each request in a job and hands it to a CurlLoop, which carries it out. send() and post()
 * give the job a callback, start() and get() an operation to poll, and both kinds carry an
 * InFlight hold. The shared client takes its settings from a mutex-guarded slot when it is first
 * used, and configure_shared() can fill that slot only before then.
 */
#include "engine/net/http_client.h"

#include <mutex>

#include "engine/log/log.h"
#include "engine/net/curl_loop.h"
#include "engine/net/in_flight.h"

namespace engine {
namespace {

struct SharedClientSettings {
  std::mutex mutex;
  HttpClientSettings settings;
  bool taken = false;
};

SharedClientSettings& shared_settings() {
  static SharedClientSettings instance;
  return instance;
}

// Setting `taken` under the same lock as the copy leaves no gap in which configure_shared() could
// return true for settings the client never sees.
HttpClientSettings take_shared_settings() {
  SharedClientSettings& shared = shared_settings();
  std::lock_guard lock(shared.mutex);
  shared.taken = true;
  return shared.settings;
}

// The exchange stays counted until its job is gone, which is after its outcome was delivered.
HttpCallback counted(HttpCallback callback) {
  // The hold is taken on the calling thread, so a request counts before the loop has it. An empty
  // callback still gives a callable wrapper, which is how polled requests are counted too.
  return [hold = InFlight::hold(), callback = std::move(callback)](HttpResponse response) {
    if (callback) callback(std::move(response));
  };
}

}  // namespace

HttpClient::HttpClient(HttpClientSettings settings)
    : loop_(std::make_unique<CurlLoop>(std::move(settings))) {}

HttpClient::~HttpClient() = default;

std::shared_ptr<HttpOperation> HttpClient::get(std::string url, int timeout_ms) {
  return start(HttpRequest(std::move(url), "GET", timeout_ms));
}

void HttpClient::post(std::string url, HttpHeaders headers, std::vector<std::uint8_t> body, int timeout_ms,
                      HttpCallback callback) {
  HttpRequest request(std::move(url), "POST", timeout_ms);
  for (auto& [name, value] : headers) request.add_header(std::move(name), std::move(value));
  request.set_body(std::move(body));
  send(std::move(request), std::move(callback));
}

void HttpClient::send(HttpRequest request, HttpCallback callback) {
  loop_->add({std::move(request), counted(std::move(callback)), nullptr});
}

std::shared_ptr<HttpOperation> HttpClient::start(HttpRequest request) {
  auto operation = std::make_shared<HttpOperation>();
  loop_->add({std::move(request), counted({}), operation});
  return operation;
}

HttpClient& HttpClient::shared() {
  static HttpClient client(take_shared_settings());
  return client;
}

bool HttpClient::configure_shared(HttpClientSettings settings) {
  SharedClientSettings& shared = shared_settings();
  std::lock_guard lock(shared.mutex);
  if (shared.taken) {
    Log::error("HTTP client: the shared client already exists; its settings stay as they are");
    return false;
  }
  shared.settings = std::move(settings);
  return true;
}

}  // namespace engine
