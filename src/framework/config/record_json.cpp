#include "framework/config/record_json.h"

#include "engine/log/log.h"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace KavoGames::Config::record_json {
namespace {

struct TooDeep {};

std::string describe(const nlohmann::json& value) {
  if (value.is_number() || value.is_null()) return value.dump();
  if (value.is_array() || value.is_object()) return std::string("an ") + value.type_name();
  return std::string("a ") + value.type_name();
}

nlohmann::json parse_limited(std::string_view text) {
  const nlohmann::json::parser_callback_t limit_depth =
      [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        if (depth > kMaxRecordTextDepth) throw TooDeep{};
        return true;
      };
  return nlohmann::json::parse(text, limit_depth);
}

}  // namespace

std::optional<nlohmann::json> parse_document(std::string_view text) {
  if (text.empty()) {
    engine::Log::error("Unreadable configuration: the text is empty");
    return std::nullopt;
  }
  if (text.size() > kMaxRecordTextSize) {
    engine::Log::error(fmt::format("Unreadable configuration: {} bytes, more than the limit of {}",
                                   text.size(), kMaxRecordTextSize));
    return std::nullopt;
  }
  try {
    return parse_limited(text);
  } catch (const TooDeep&) {
    engine::Log::error(fmt::format("Unreadable configuration: nested deeper than {} levels", kMaxRecordTextDepth));
  } catch (const nlohmann::json::exception& e) {
    engine::Log::error(fmt::format("Unreadable configuration: not JSON ({})", e.what()));
  }
  return std::nullopt;
}

void log_unreadable(const ReadError& error) { engine::Log::error(error.what()); }

std::string member_path(const std::string& parent, std::string_view name) {
  return parent.empty() ? std::string(name) : fmt::format("{}.{}", parent, name);
}

std::string item_path(const std::string& parent, std::size_t index) {
  return fmt::format("{}[{}]", parent, index);
}

void fail(const std::string& path, std::string_view expected, const nlohmann::json& found) {
  const std::string where = path.empty() ? std::string("the text") : fmt::format("key \"{}\"", path);
  throw ReadError(fmt::format("Unreadable configuration: {} must be {}, found {}", where, expected,
                              describe(found)));
}

std::string dump(const nlohmann::ordered_json& value) {
  return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void read_value(const nlohmann::json& value, bool& out, const std::string& path) {
  if (!value.is_boolean()) fail(path, "true or false", value);
  out = value.get<bool>();
}

void read_value(const nlohmann::json& value, std::int32_t& out, const std::string& path) {
  constexpr auto lowest = std::numeric_limits<std::int32_t>::min();
  constexpr auto highest = std::numeric_limits<std::int32_t>::max();
  if (value.is_number_unsigned()) {
    const auto number = value.get<std::uint64_t>();
    if (number <= static_cast<std::uint64_t>(highest)) {
      out = static_cast<std::int32_t>(number);
      return;
    }
  } else if (value.is_number_integer()) {
    const auto number = value.get<std::int64_t>();
    if (number >= lowest && number <= highest) {
      out = static_cast<std::int32_t>(number);
      return;
    }
  } else if (value.is_number_float()) {
    const double number = value.get<double>();
    if (std::trunc(number) == number && number >= lowest && number <= highest) {
      out = static_cast<std::int32_t>(number);
      return;
    }
  }
  fail(path, "a whole number of 32 bits", value);
}

void read_value(const nlohmann::json& value, float& out, const std::string& path) {
  if (value.is_number()) {
    const double number = value.get<double>();
    if (std::fabs(number) <= std::numeric_limits<float>::max()) {
      out = static_cast<float>(number);
      return;
    }
  }
  fail(path, "a number within the range of a float", value);
}

void read_value(const nlohmann::json& value, std::string& out, const std::string& path) {
  if (value.is_null()) return;
  if (!value.is_string()) fail(path, "a text", value);
  out = value.get<std::string>();
}

nlohmann::ordered_json write_value(bool value) { return value; }

nlohmann::ordered_json write_value(std::int32_t value) { return value; }

nlohmann::ordered_json write_value(float value) {
  std::array<char, 32> digits{};
  const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), value);
  double shortest = value;
  std::from_chars(digits.data(), written.ptr, shortest);
  return shortest;
}

nlohmann::ordered_json write_value(const std::string& value) { return value; }

}  // namespace KavoGames::Config::record_json
