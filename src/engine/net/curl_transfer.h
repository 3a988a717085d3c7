#pragma once
// One request driven by the client thread: the libcurl easy handle set up from an HttpRequest, the
// bytes received so far (within the request's limit), the redirects it may follow, and the
// delivery of the outcome.

#include <curl/curl.h>

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "engine/net/extra_ca.h"
#include "engine/net/http_operation.h"
#include "engine/net/http_request.h"

namespace engine {

/// What the client hands to its thread for one request.
struct HttpJob {
  HttpRequest request;
  HttpCallback callback;
  std::shared_ptr<HttpOperation> operation;
};

class CurlTransfer {
 public:
  /// Sets up the easy handle; setup_error() tells whether that worked.
  CurlTransfer(HttpJob job, const std::string& user_agent, const ExtraCa& extra_ca);

  CurlTransfer(const CurlTransfer&) = delete;
  CurlTransfer& operator=(const CurlTransfer&) = delete;

  [[nodiscard]] CURL* easy() const noexcept { return easy_.get(); }
  /// Why the handle could not be set up; empty when it is ready to run.
  [[nodiscard]] const std::string& setup_error() const noexcept { return setup_error_; }

  /// Delivers the outcome of libcurl's `result` (a reply or a failure).
  void complete(CURLcode result);
  /// Delivers a failure that happened before libcurl ran the request.
  void fail(std::string error) { fail(job_, std::move(error)); }
  /// Ends the request without running its callback; a polled operation learns it was cancelled.
  void cancel() { cancel(job_); }

  /// fail() for a job that never became a transfer.
  static void fail(HttpJob& job, std::string error);
  /// cancel() for a job that never became a transfer.
  static void cancel(HttpJob& job);

 private:
  struct EasyCleanup {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
  };
  struct ListFree {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
  };

  template <typename Value>
  void set(CURLoption option, Value value);
  void set_method();
  void set_headers();
  void add_header_line(const std::string& line);
  [[nodiscard]] std::string failure_text(CURLcode result) const;
  static void deliver(HttpJob& job, HttpResponse response);
  static std::size_t receive(char* data, std::size_t size, std::size_t count, void* self);
  static std::size_t receive_header(char* data, std::size_t size, std::size_t count, void* self);

  HttpJob job_;
  std::unique_ptr<CURL, EasyCleanup> easy_;
  std::unique_ptr<curl_slist, ListFree> header_list_;
  std::array<char, CURL_ERROR_SIZE> error_buffer_{};
  std::vector<std::uint8_t> received_;
  bool reply_too_long_ = false;
  std::optional<std::string> refused_redirect_;
  std::string setup_error_;
};

}  // namespace engine
