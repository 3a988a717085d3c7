#pragma once
// A small HTTP load generator: a few clients each sending one request after another as fast as the
// server answers, over one kept connection or a new connection per request.

#include <chrono>
#include <string>
#include <vector>

namespace bench {

struct LoadResult {
  long answered = 0;
  /// Replies other than 200, and connections that broke.
  long failed = 0;
  double seconds = 0.0;

  [[nodiscard]] double per_second() const {
    return seconds > 0.0 ? static_cast<double>(answered) / seconds : 0.0;
  }
};

struct Load {
  int port = 0;
  int clients = 8;
  /// One connection per client for every request (true), or a new connection each (false).
  bool keep_alive = true;
  std::chrono::milliseconds duration{2000};
  /// The whole request; with keep_alive false it should say "Connection: close".
  std::string request;
  /// When not empty, client i sends requests_per_client[i] (modulo its size) instead of `request`.
  std::vector<std::string> requests_per_client;
};

/// Runs `load` against 127.0.0.1 and counts the answered requests.
[[nodiscard]] LoadResult run_load(const Load& load);

}  // namespace bench
