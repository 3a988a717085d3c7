#include "engine/time/frame_clock.h"

namespace engine {
namespace {
// Sums of 1/60 or 1/50 drift by far less than this; it keeps "time reached" exact on frame edges.
constexpr double kEpsilon = 1e-9;
}  // namespace

void FrameClock::begin_frame(double dt, double real_dt) {
  ++frame_count_;
  if (frame_count_ == 1) {
    // The first frame starts the clocks at zero.
    delta_ = 0.0;
    real_delta_ = 0.0;
    return;
  }
  delta_ = dt * time_scale_;
  real_delta_ = real_dt;
  time_ += delta_;
  realtime_ += real_dt;
}

bool FrameClock::next_fixed_step() {
  if (fixed_time_ + kFixedStep > time_ + kEpsilon) return false;
  fixed_time_ += kFixedStep;
  return true;
}

}  // namespace engine
