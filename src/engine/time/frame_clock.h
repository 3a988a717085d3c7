#pragma once
// The frame clock: game time, real time, deltas, the fixed physics step and the frame count. The
// main loop advances it; headless runs feed it simulated time.

#include <cstdint>

namespace engine {

class FrameClock {
 public:
  static constexpr double kFixedStep = 0.02;

  /// Starts a frame that advances game time by `dt` and real time by `real_dt` (seconds).
  void begin_frame(double dt, double real_dt);
  /// True while another fixed physics step is due in this frame; advances the fixed time.
  [[nodiscard]] bool next_fixed_step();

  /// Game time at the start of this frame, in seconds since start.
  [[nodiscard]] double time() const noexcept { return time_; }
  /// Game seconds since the previous frame (scaled by the time scale).
  [[nodiscard]] float delta() const noexcept { return static_cast<float>(delta_); }
  /// Real seconds since the previous frame, unaffected by the time scale.
  [[nodiscard]] float unscaled_delta() const noexcept { return static_cast<float>(real_delta_); }
  /// Real seconds since start.
  [[nodiscard]] double realtime() const noexcept { return realtime_; }
  /// Game time of the last fixed step that ran.
  [[nodiscard]] double fixed_time() const noexcept { return fixed_time_; }
  [[nodiscard]] float fixed_delta() const noexcept { return static_cast<float>(kFixedStep); }
  /// Frames begun so far; the first frame is number 1.
  [[nodiscard]] std::int64_t frame_count() const noexcept { return frame_count_; }
  /// Game time runs at this multiple of the frame time (1 normally, 0 pauses).
  [[nodiscard]] double time_scale() const noexcept { return time_scale_; }
  void set_time_scale(double scale) noexcept { time_scale_ = scale < 0.0 ? 0.0 : scale; }

 private:
  double time_ = 0.0;
  double delta_ = 0.0;
  double real_delta_ = 0.0;
  double realtime_ = 0.0;
  double fixed_time_ = 0.0;
  double time_scale_ = 1.0;
  std::int64_t frame_count_ = 0;
};

}  // namespace engine
