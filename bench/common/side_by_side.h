#pragma once
// Two sides of a comparison timed in alternating blocks, so that both see the same machine load,
// and the figures printed one a line as "name: value unit" and "name ratio: X".

#include <chrono>
#include <cstdio>
#include <string>

namespace bench {

struct SideBySide {
  double ours_seconds = 0.0;
  double raw_seconds = 0.0;
  int steps = 0;  // on each side

  /// Ours over raw: 1.1 means ours takes 10% longer.
  [[nodiscard]] double ratio() const { return ours_seconds / raw_seconds; }
  [[nodiscard]] double ours_micros() const { return ours_seconds / steps * 1e6; }
  [[nodiscard]] double raw_micros() const { return raw_seconds / steps * 1e6; }
};

/// Seconds that `steps` calls of `side.step()` take.
template <class Side>
double seconds_for(Side& side, int steps) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < steps; ++i) side.step();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// `warm_up` untimed steps on each side, then `blocks` blocks of `steps_per_block` steps, ours
/// and raw in turn.
template <class Ours, class Raw>
SideBySide time_side_by_side(Ours& ours, Raw& raw, int warm_up, int blocks, int steps_per_block) {
  seconds_for(ours, warm_up);
  seconds_for(raw, warm_up);
  SideBySide result;
  for (int block = 0; block < blocks; ++block) {
    result.ours_seconds += seconds_for(ours, steps_per_block);
    result.raw_seconds += seconds_for(raw, steps_per_block);
  }
  result.steps = blocks * steps_per_block;
  return result;
}

/// One figure: "name: value unit".
inline void print_figure(const std::string& name, double value, const char* unit, int decimals = 2) {
  std::printf("%s: %.*f %s\n", name.c_str(), decimals, value, unit);
}

/// One comparison: "name ratio: X".
inline void print_ratio(const std::string& name, double ratio) {
  std::printf("%s ratio: %.3f\n", name.c_str(), ratio);
}

}  // namespace bench
