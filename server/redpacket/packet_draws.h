#pragma once
// The red-packet group's random draws (grants, amounts, player ids, order ids) from one seedable
// source, so that a test can fix every outcome; shared by the request threads. Unseeded, player ids
// come from the system's random source instead: the wheel takes an id as its player's only proof,
// and the seeded engine's outputs would give its 32-bit seed away.

#include <cstdint>
#include <mutex>
#include <optional>
#include <random>
#include <string>

#include "server/redpacket/red_packet_policy.h"

namespace server {

class PacketDraws {
 public:
  /// A random seed when absent.
  explicit PacketDraws(std::optional<std::uint64_t> seed);

  /// True with probability `odds`.
  [[nodiscard]] bool chance(double odds);
  /// An amount in `range`, each equally likely.
  [[nodiscard]] std::int64_t amount(FenRange range);
  /// A player id from 1 to 2^31 - 1: the game keeps it in a 32-bit int, and it is not a count.
  [[nodiscard]] std::int64_t player_id();
  /// A random (version 4) UUID text, 36 characters.
  [[nodiscard]] std::string order_id();

 private:
  std::mutex mutex_;
  std::mt19937_64 engine_;
  /// Set when unseeded.
  std::optional<std::random_device> system_;
};

}  // namespace server
