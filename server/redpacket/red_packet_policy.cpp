/*
 * Turns the operator's JSON into a RedPacketPolicy, or into a text saying what is wrong with it.
 * Each reader handles one key: it leaves the default when the key is absent, and returns an empty
 * text on success or a reason on failure. A policy with any fault is refused whole, so no
 * half-read one gets out.
 */
#include "server/redpacket/red_packet_policy.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "server/json_fields.h"

namespace server {
namespace {

using nlohmann::json;

// Amounts past this (a million yuan) are a typo in the file, not a policy.
constexpr std::int64_t kMostFen = 100'000'000;

// [30, 100] passes, while [0, 100], [5, 3] and [30] are refused. The array and integer tests come
// first because the comparisons after them read both items as integers. The range is written only
// once everything has passed.
std::string read_range(const json& policy, const char* key, FenRange& range) {
  if (!policy.contains(key)) return {};
  const json& item = policy[key];
  if (!item.is_array() || item.size() != 2 || !item[0].is_number_integer() || !item[1].is_number_integer() ||
      item[0].get<std::int64_t>() < 1 || item[1].get<std::int64_t>() < item[0].get<std::int64_t>() ||
      item[1].get<std::int64_t>() > kMostFen)
    return fmt::format("\"{}\" must be [least, most] in fen, 1 <= least <= most <= {}", key, kMostFen);
  range = FenRange{item[0].get<std::int64_t>(), item[1].get<std::int64_t>()};
  return {};
}

// Both ends are allowed: 0 turns chance grants off and 1 grants whenever pace and cap permit.
std::string read_odds(const json& policy, double& odds) {
  if (!policy.contains("grantOdds")) return {};
  const json& item = policy["grantOdds"];
  if (!item.is_number() || !std::isfinite(item.get<double>()) || item.get<double>() < 0.0 ||
      item.get<double>() > 1.0)
    return "\"grantOdds\" must be a number from 0 to 1";
  odds = item.get<double>();
  return {};
}

// An empty list is accepted and means the same as no list. An empty name inside the list is
// refused.
std::string read_packages(const json& policy, std::vector<std::string>& packages) {
  if (!policy.contains("packages")) return {};
  const json& item = policy["packages"];
  if (!item.is_array()) return "\"packages\" must be a list of texts";
  for (const json& package : item) {
    if (!package.is_string() || package.get<std::string>().empty())
      return "\"packages\" must be a list of texts";
    packages.push_back(package.get<std::string>());
  }
  return {};
}

// "wheel" holds the lucky wheel's policy, which the wheel reads.
constexpr const char* kKeys[] = {
    "cashLimitYuan",  "firstPacketFen", "packetFen", "grantOdds", "minSecondsBetweenPackets",
    "dailyPacketCap", "packages",       "wheel"};

}  // namespace

std::variant<RedPacketPolicy, std::string> parse_red_packet_policy(const std::string& text) {
  // Parsing runs with exceptions off, so malformed text yields a discarded value instead of a
  // throw.
  const json policy = json::parse(text, nullptr, false);
  if (policy.is_discarded() || !policy.is_object()) return std::string("not a JSON object");
  RedPacketPolicy read;
  constexpr std::int64_t kMostCount = std::numeric_limits<std::int32_t>::max();
  // The list is built in full before the loop starts, so every reader has run by then. The loop
  // reports the first reason in list order, and an unknown key therefore comes before a bad value.
  for (const std::string& why :
       {unknown_key(policy, kKeys),
        read_whole_number(policy, "cashLimitYuan", std::int64_t{1}, kMostFen / 100, read.cash_limit_yuan),
        read_range(policy, "firstPacketFen", read.first_packet_fen),
        read_range(policy, "packetFen", read.packet_fen), read_odds(policy, read.grant_odds),
        read_whole_number(policy, "minSecondsBetweenPackets", std::int64_t{0}, kMostCount,
                          read.min_seconds_between_packets),
        read_whole_number(policy, "dailyPacketCap", std::int64_t{0}, kMostCount, read.daily_packet_cap),
        read_packages(policy, read.packages)}) {
    if (!why.empty()) return why;
  }
  return read;
}

std::variant<RedPacketPolicy, std::string> load_red_packet_policy(const std::filesystem::path& file) {
  const std::optional<std::string> text = read_policy_text(file);
  if (!text) return fmt::format("{}: cannot be read", file.string());
  std::variant<RedPacketPolicy, std::string> policy = parse_red_packet_policy(*text);
  // The reason is rewritten in place, so the operator sees which file it concerns.
  if (auto* why = std::get_if<std::string>(&policy)) *why = fmt::format("{}: {}", file.string(), *why);
  return policy;
}

}  // namespace server
