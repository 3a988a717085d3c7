#pragma once
// Where a draw lands: a slot by the policy's weights, from one seedable source shared by the
// request threads, so that a test can fix every landing.

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <random>
#include <vector>

#include "server/wheel/wheel_policy.h"

namespace server {

class SlotDraws {
 public:
  /// `slots` must hold a weight above 0 (the policy's check).
  SlotDraws(const std::vector<WheelSlot>& slots, std::uint64_t seed);

  /// The index of the slot a draw lands on.
  [[nodiscard]] std::size_t pick();

 private:
  std::mutex mutex_;
  std::mt19937_64 engine_;
  std::discrete_distribution<std::size_t> landing_;
};

}  // namespace server
