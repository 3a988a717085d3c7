#pragma once
// The HTTP client's thread: one libcurl multi handle drives every request at once; other threads
// hand it jobs through a locked queue and wake it.

#include <curl/curl.h>

#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/net/curl_transfer.h"
#include "engine/net/extra_ca.h"
#include "engine/net/http_client.h"

namespace engine {

class CurlLoop {
 public:
  /// Starts the thread.
  explicit CurlLoop(HttpClientSettings settings);
  /// Cancels every request and joins the thread; no callback runs afterwards.
  ~CurlLoop();

  CurlLoop(const CurlLoop&) = delete;
  CurlLoop& operator=(const CurlLoop&) = delete;

  /// Hands a job to the thread; callable from any thread, never waits for the network.
  void add(HttpJob job);

 private:
  struct MultiCleanup {
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
  };

  void run();
  [[nodiscard]] bool begin_new_jobs();
  void begin(HttpJob job);
  void complete_finished();
  void cancel_all();

  HttpClientSettings settings_;
  ExtraCa extra_ca_;
  std::unique_ptr<CURLM, MultiCleanup> multi_;
  std::mutex mutex_;
  std::vector<HttpJob> incoming_;
  bool stopping_ = false;
  std::map<CURL*, std::unique_ptr<CurlTransfer>> active_;
  std::thread thread_;
};

}  // namespace engine
