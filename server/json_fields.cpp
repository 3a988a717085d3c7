/*
 * Checks JSON values and keys that come from outside, and reads the text of the policy file.
 */
#include "server/json_fields.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string_view>

namespace server {

std::optional<std::int64_t> whole_number(const nlohmann::json& item, std::int64_t least, std::int64_t most) {
  if (!item.is_number_integer()) return std::nullopt;
  // Has to come before the signed read, which would turn 18446744073709551615 into -1.
  if (item.is_number_unsigned() && item.get<std::uint64_t>() > static_cast<std::uint64_t>(most))
    return std::nullopt;
  const std::int64_t number = item.get<std::int64_t>();
  if (number < least || number > most) return std::nullopt;
  return number;
}

std::optional<std::string> read_policy_text(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  // Inserting no characters sets the fail bit on `text`, so an empty file gives nullopt too.
  if (!in || !(text << in.rdbuf())) return std::nullopt;
  return text.str();
}

std::string unknown_key(const nlohmann::json& object, std::span<const char* const> known) {
  for (const auto& [key, value] : object.items()) {
    // Compares text, not pointers, as `key` is a std::string.
    if (std::none_of(known.begin(), known.end(), [&key](const char* name) { return key == name; }))
      return fmt::format("unknown key \"{}\"", key);
  }
  return {};
}

}  // namespace server
