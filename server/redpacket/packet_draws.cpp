/*
 * Draws outcomes and ids from one engine under one mutex, so a seeded run repeats only if the
 * calls come in the same order.
 */
#include "server/redpacket/packet_draws.h"

#include <fmt/format.h>

namespace server {

PacketDraws::PacketDraws(std::optional<std::uint64_t> seed) : engine_(seed.value_or(std::random_device{}())) {
  if (!seed) system_.emplace();
}

bool PacketDraws::chance(double odds) {
  std::lock_guard lock(mutex_);
  // The draw lies in [0, 1), so with `<` odds of 0 never hit and odds of 1 do.
  return std::uniform_real_distribution<double>(0.0, 1.0)(engine_) < odds;
}

std::int64_t PacketDraws::amount(FenRange range) {
  std::lock_guard lock(mutex_);
  return std::uniform_int_distribution<std::int64_t>(range.least, range.most)(engine_);
}

std::int64_t PacketDraws::player_id() {
  std::uniform_int_distribution<std::int64_t> ids(1, 0x7fffffff);
  std::lock_guard lock(mutex_);
  return system_ ? ids(*system_) : ids(engine_);
}

std::string PacketDraws::order_id() {
  std::uint64_t high = 0;
  std::uint64_t low = 0;
  {
    std::lock_guard lock(mutex_);
    high = engine_();
    low = engine_();
  }
  // Fixes the version and variant bits: the third group starts with 4, the fourth with 8, 9, a or
  // b.
  high = (high & ~0xf000ULL) | 0x4000ULL;
  low = (low & ~(0x3ULL << 62)) | (0x2ULL << 62);
  return fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:012x}", high >> 32, (high >> 16) & 0xffff, high & 0xffff,
                     low >> 48, low & 0xffffffffffffULL);
}

}  // namespace server
