#pragma once
// Reading JSON from outside, the operator's policy file and the game's requests: each field
// checked on its own, with an error that names it.

#include <fmt/format.h>

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>

namespace server {

/// The whole number `item` holds within [least, most]; nullopt for anything else (1.5, "1", 2^64).
[[nodiscard]] std::optional<std::int64_t> whole_number(const nlohmann::json& item, std::int64_t least,
                                                       std::int64_t most);

/// Reads the whole number `key` of `object`, when present, into `value`; why it is unusable, else empty.
template <class Whole>
[[nodiscard]] std::string read_whole_number(const nlohmann::json& object, const char* key, Whole least,
                                            Whole most, Whole& value) {
  if (!object.contains(key)) return {};
  const std::optional<std::int64_t> number = whole_number(object[key], least, most);
  if (!number) return fmt::format("\"{}\" must be a whole number from {} to {}", key, least, most);
  value = static_cast<Whole>(*number);
  return {};
}

/// The whole text of the policy file `file`; nullopt when it cannot be read.
[[nodiscard]] std::optional<std::string> read_policy_text(const std::filesystem::path& file);

/// The first key of `object` that is not in `known`, as an error; empty when every key is known.
[[nodiscard]] std::string unknown_key(const nlohmann::json& object, std::span<const char* const> known);

}  // namespace server
