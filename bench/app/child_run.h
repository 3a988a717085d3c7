#pragma once
// Runs the game as a child process for the app benchmarks: its wall time, its peak memory and
// the monotonic time it was started at.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace bench {

/// A variable for the child: a value, or nullopt to remove it from the inherited environment.
using EnvChange = std::pair<std::string, std::optional<std::string>>;

struct ChildRun {
  int exit_code = -1;           // -1 when it could not start or did not exit normally
  double seconds = 0.0;         // from start to exit
  long peak_rss_kib = 0;        // the child's maximum resident set
  std::int64_t started_ns = 0;  // CLOCK_MONOTONIC just before it was started
};

/// Runs `program` with `args` and the environment changed by `env`; its output goes nowhere.
[[nodiscard]] ChildRun run_child(const std::string& program, const std::vector<std::string>& args,
                                 const std::vector<EnvChange>& env);

/// Nanoseconds on CLOCK_MONOTONIC.
[[nodiscard]] std::int64_t monotonic_ns();

}  // namespace bench
