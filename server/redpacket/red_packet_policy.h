#pragma once
// The operator's red-packet policy: the withdrawal limit, packet amounts, grant odds and pace,
// and the game packages served, read from a JSON file given with --policy.

#include <cstdint>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

namespace server {

/// An inclusive range of amounts in fen.
struct FenRange {
  std::int64_t least = 0;
  std::int64_t most = 0;
};

struct RedPacketPolicy {
  /// A player may withdraw once the balance reaches this.
  std::int64_t cash_limit_yuan = 100;
  FenRange first_packet_fen{30, 100};
  FenRange packet_fen{1, 30};
  /// Chance that a look-ad earns a packet; a new player's first one always does.
  double grant_odds = 0.6;
  std::int64_t min_seconds_between_packets = 10;
  std::int64_t daily_packet_cap = 50;
  /// Allowed "gamePackage" values; empty allows any.
  std::vector<std::string> packages;
};

/// The policy in `file` (keys absent from it keep their defaults), or why it cannot be used.
[[nodiscard]] std::variant<RedPacketPolicy, std::string> load_red_packet_policy(
    const std::filesystem::path& file);
/// The policy in a JSON text, or why it cannot be used.
[[nodiscard]] std::variant<RedPacketPolicy, std::string> parse_red_packet_policy(const std::string& text);

}  // namespace server
