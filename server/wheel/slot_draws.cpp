/*
 * Turns slot weights into chances: weights 1 and 3 land on index 1 three times in four.
 */
#include "server/wheel/slot_draws.h"

namespace server {
namespace {

std::vector<double> weights_of(const std::vector<WheelSlot>& slots) {
  std::vector<double> weights;
  for (const WheelSlot& slot : slots) weights.push_back(slot.weight);
  return weights;
}

}  // namespace

SlotDraws::SlotDraws(const std::vector<WheelSlot>& slots, std::uint64_t seed) : engine_(seed) {
  const std::vector<double> weights = weights_of(slots);
  landing_ = std::discrete_distribution<std::size_t>(weights.begin(), weights.end());
}

std::size_t SlotDraws::pick() {
  // Each pick advances the shared engine, so concurrent picks without the lock would race.
  std::lock_guard lock(mutex_);
  return landing_(engine_);
}

}  // namespace server
