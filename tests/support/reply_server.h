#pragma once
// A loopback server that answers POSTs under "/rp/" and records them, and a way to let every
// exchange finish and reach the reply queue: shared by the transport fixtures.

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/log/log.h"
#include "engine/net/in_flight.h"
#include "engine/net/loopback_server.h"
#include "engine/scene/scene.h"

namespace test_support {

class ReplyServer {
 public:
  /// Replies set by `reply` are sent as `content_type`.
  explicit ReplyServer(std::string content_type) : content_type_(std::move(content_type)) {
    // One request a connection, so that stopping the server waits for no idle connection.
    http_.set_keep_alive_max_count(1);
    http_.Post(R"(/rp/(.*))", [this](const httplib::Request& request, httplib::Response& response) {
      std::lock_guard lock(mutex_);
      seen_.push_back(request);
      const auto set = replies_.find(request.matches[1]);
      if (set != replies_.end()) {
        response.set_content(set->second, content_type_);
      } else {
        answer(request, response);
      }
    });
  }

  /// Makes the server answer `path` (under "/rp/") with `text`.
  void reply(const std::string& path, const std::string& text) {
    std::lock_guard lock(mutex_);
    replies_[path] = text;
  }

  /// What the server received, in order of arrival.
  std::vector<httplib::Request> seen() {
    std::lock_guard lock(mutex_);
    return seen_;
  }

  [[nodiscard]] std::string url(const std::string& path) const { return server_.url(path); }

  /// The server's other answers by path: "empty" 200 without a body, "missing" 404, "bytes/N"
  /// N bytes, anything else "reply to <path>".
  static void answer(const httplib::Request& request, httplib::Response& response) {
    const std::string tail = request.matches[1];
    if (tail == "empty") return;
    if (tail == "missing") {
      response.status = 404;
      response.set_content("nope", "text/plain");
    } else if (tail.starts_with("bytes/")) {
      response.set_content(std::string(std::stoul(tail.substr(6)), 'x'), "text/plain");
    } else {
      response.set_content("reply to " + tail, "text/plain");
    }
  }

 private:
  std::string content_type_;
  std::mutex mutex_;
  std::vector<httplib::Request> seen_;
  std::map<std::string, std::string> replies_;
  httplib::Server http_;
  net_test::LoopbackServer server_{http_, "http"};
};

/// Waits for every exchange to end, then runs one frame of `scene` so that their replies reach the
/// queue (the pump runs before the dispatcher in a frame, so nothing is handled yet).
inline void settle(engine::Scene& scene, double dt) {
  ASSERT_TRUE(engine::InFlight::wait_until_idle(std::chrono::seconds(30))) << "an exchange never ended";
  scene.tick(dt, dt);
  engine::Log::deliver_pending();
}

}  // namespace test_support
