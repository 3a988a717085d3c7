/*
 * Runs the HTTP transfers on one thread, which repeats a round: take the queued jobs, let libcurl
 * move data, deliver what has finished, then sleep in the poll until there is traffic, a timer or
 * a wakeup. Other threads share only the job queue and the stopping flag with it, under the mutex;
 * the active transfers are touched by the loop's thread alone. Once stopping is set, the loop
 * cancels both the active transfers and the jobs still queued.
 */
#include "engine/net/curl_loop.h"

#include <chrono>
#include <string>

#include "engine/log/log.h"

namespace engine {
namespace {

// libcurl wakes the poll sooner whenever one of its own timers (time-outs, retries) is due.
constexpr int kIdleWaitMs = 1000;

CURLM* make_multi() {
  static std::once_flag once;
  std::call_once(once, [] {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
      Log::error("HTTP client: libcurl failed to initialise");
  });
  return curl_multi_init();
}

bool check(CURLMcode code, const char* what) {
  if (code == CURLM_OK) return true;
  Log::error(std::string("HTTP client: ") + what + " failed: " + curl_multi_strerror(code));
  return false;
}

}  // namespace

CurlLoop::CurlLoop(HttpClientSettings settings)
    : settings_(std::move(settings)), extra_ca_(settings_.ca_file), multi_(make_multi()) {
  if (!multi_) {
    Log::error("HTTP client: cannot create a libcurl multi handle; every request will fail");
    return;
  }
  Log::message("HTTP client started");
  // Started last, when the members that run() uses are built. Without a multi handle there is no
  // thread, and add() fails each job itself.
  thread_ = std::thread([this] { run(); });
}

CurlLoop::~CurlLoop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  if (!thread_.joinable()) return;
  // Otherwise the thread could stay in its poll for up to kIdleWaitMs before it sees stopping_.
  curl_multi_wakeup(multi_.get());
  thread_.join();
}

void CurlLoop::add(HttpJob job) {
  if (!multi_) {
    // Only when libcurl could not even start: the failure comes back on the caller's thread.
    CurlTransfer::fail(job, "HTTP client unavailable");
    return;
  }
  {
    std::unique_lock lock(mutex_);
    // Tested under the lock that also guards the push: a job is either queued in time for
    // cancel_all() to find it, or cancelled below.
    if (!stopping_) {
      incoming_.push_back(std::move(job));
      lock.unlock();
      curl_multi_wakeup(multi_.get());
      return;
    }
  }
  CurlTransfer::cancel(job);
}

void CurlLoop::run() {
  while (begin_new_jobs()) {
    int running = 0;
    check(curl_multi_perform(multi_.get(), &running), "curl_multi_perform");
    complete_finished();
    if (!check(curl_multi_poll(multi_.get(), nullptr, 0, kIdleWaitMs, nullptr), "curl_multi_poll")) {
      // A failed poll may return without waiting, so this pause keeps the loop from spinning.
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  cancel_all();
}

bool CurlLoop::begin_new_jobs() {
  std::vector<HttpJob> jobs;
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return false;
    jobs.swap(incoming_);
  }
  // Begun outside the lock, because a job that fails here runs its callback, which may call add()
  // and so take the mutex.
  for (HttpJob& job : jobs) begin(std::move(job));
  return true;
}

void CurlLoop::begin(HttpJob job) {
  auto transfer = std::make_unique<CurlTransfer>(std::move(job), settings_.user_agent, extra_ca_);
  if (!transfer->setup_error().empty()) {
    transfer->fail(transfer->setup_error());
    return;
  }
  const CURLMcode code = curl_multi_add_handle(multi_.get(), transfer->easy());
  if (code != CURLM_OK) {
    transfer->fail(std::string("cannot start the request: ") + curl_multi_strerror(code));
    return;
  }
  CURL* easy = transfer->easy();
  active_.emplace(easy, std::move(transfer));
}

void CurlLoop::complete_finished() {
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(multi_.get(), &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    // The message is gone once its handle leaves the multi handle.
    CURL* easy = message->easy_handle;
    const CURLcode result = message->data.result;
    // The node now owns the transfer until the end of this pass, so the easy handle outlives both
    // its removal from the multi handle and the callback.
    auto node = active_.extract(easy);
    curl_multi_remove_handle(multi_.get(), easy);
    if (node) node.mapped()->complete(result);
  }
}

void CurlLoop::cancel_all() {
  for (auto& [easy, transfer] : active_) {
    // Each handle has to leave the multi handle before clear() destroys it.
    curl_multi_remove_handle(multi_.get(), easy);
    transfer->cancel();
  }
  active_.clear();
  std::vector<HttpJob> waiting;
  {
    std::lock_guard lock(mutex_);
    waiting.swap(incoming_);
  }
  for (HttpJob& job : waiting) CurlTransfer::cancel(job);
}

}  // namespace engine
