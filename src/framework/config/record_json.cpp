/*
 * Turns text into a JSON document and moves single values between JSON and C++ types; the
 * templates in the header walk records and lists and end in these overloads. Every mismatch goes
 * through fail, whose exception abandons the rest of the read. Members read before the throw keep
 * their new values, so a caller that passes its own record may be left with a half-filled one,
 * while ParseRecord drops its local record.
 */
#include "framework/config/record_json.h"

#include "engine/log/log.h"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace KavoGames::Config::record_json {
namespace {

// Numbers and null are shown as written, such as 2.5; other values only by kind, such as "a
// string" or "an array", which keeps long content out of the log.
std::string describe(const nlohmann::json& value) {
  if (value.is_number() || value.is_null()) return value.dump();
  if (value.is_array() || value.is_object()) return std::string("an ") + value.type_name();
  return std::string("a ") + value.type_name();
}

}  // namespace

nlohmann::json parse_text(std::string_view text) {
  const nlohmann::json::parser_callback_t limit_depth =
      [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        // Depth counts the enclosing containers, 0 for the outermost value, so a value inside 64
        // of them passes and one inside 65 throws. Returning false would only drop that value and
        // let parsing go on.
        if (depth > kMaxRecordTextDepth)
          throw ReadError(fmt::format("nested deeper than {} levels", kMaxRecordTextDepth));
        return true;
      };
  return nlohmann::json::parse(text, limit_depth);
}

std::optional<nlohmann::json> parse_document(std::string_view text) {
  if (text.empty()) {
    engine::Log::error("Unreadable configuration: the text is empty");
    return std::nullopt;
  }
  // Checked before parsing, so an oversized text costs no more than this comparison.
  if (text.size() > kMaxRecordTextSize) {
    engine::Log::error(fmt::format("Unreadable configuration: {} bytes, more than the limit of {}",
                                   text.size(), kMaxRecordTextSize));
    return std::nullopt;
  }
  try {
    return parse_text(text);
  } catch (const ReadError& e) {
    engine::Log::error(fmt::format("Unreadable configuration: {}", e.what()));
  } catch (const nlohmann::json::exception& e) {
    engine::Log::error(fmt::format("Unreadable configuration: not JSON ({})", e.what()));
  }
  return std::nullopt;
}

void log_unreadable(const ReadError& error) {
  engine::Log::error(fmt::format("Unreadable configuration: {}", error.what()));
}

std::string member_path(const std::string& parent, std::string_view name) {
  return parent.empty() ? std::string(name) : fmt::format("{}.{}", parent, name);
}

std::string item_path(const std::string& parent, std::size_t index) {
  return fmt::format("{}[{}]", parent, index);
}

// For "configs[0].labelRatio" holding a text, the message reads: key "configs[0].labelRatio" must
// be a whole number of 32 bits, found a string.
void fail(const std::string& path, std::string_view expected, const nlohmann::json& found) {
  const std::string where = path.empty() ? std::string("the text") : fmt::format("key \"{}\"", path);
  throw ReadError(fmt::format("{} must be {}, found {}", where, expected, describe(found)));
}

// Indent -1 keeps everything on one line, and false leaves non-ASCII characters unescaped. The
// default error handler would throw on invalid UTF-8.
std::string dump(const nlohmann::ordered_json& value) {
  return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// No conversion from 0, 1 or "true"; null is refused too, unlike for texts, lists and records.
void read_value(const nlohmann::json& value, bool& out, const std::string& path) {
  if (!value.is_boolean()) fail(path, "true or false", value);
  out = value.get<bool>();
}

namespace {

// The whole number held by `value` when it lies within [lowest, highest].
std::optional<std::int64_t> whole_number(const nlohmann::json& value, std::int64_t lowest, std::int64_t highest) {
  // Must come first: is_number_integer is also true for unsigned values, and reading
  // 18446744073709551615 as signed would give -1. The lower bound needs no test here, since both
  // callers pass a negative one.
  if (value.is_number_unsigned()) {
    const auto number = value.get<std::uint64_t>();
    if (number <= static_cast<std::uint64_t>(highest)) return static_cast<std::int64_t>(number);
  } else if (value.is_number_integer()) {
    const auto number = value.get<std::int64_t>();
    if (number >= lowest && number <= highest) return number;
  } else if (value.is_number_float()) {
    // 2^63 is the first double past the 64-bit range; every double below it converts exactly.
    constexpr double kTwo63 = 9223372036854775808.0;
    const double number = value.get<double>();
    // Accepts 3.0 and 1e3 as 3 and 1000 but not 2.5. The range is tested before the cast, because
    // converting a double outside the 64-bit range is undefined.
    if (std::trunc(number) == number && number >= -kTwo63 && number < kTwo63) {
      const auto whole = static_cast<std::int64_t>(number);
      if (whole >= lowest && whole <= highest) return whole;
    }
  }
  return std::nullopt;
}

}  // namespace

void read_value(const nlohmann::json& value, std::int32_t& out, const std::string& path) {
  // Going through 64 bits lets 2147483648 be refused instead of wrapping to a negative number.
  const auto number = whole_number(value, std::numeric_limits<std::int32_t>::min(),
                                   std::numeric_limits<std::int32_t>::max());
  if (!number) fail(path, "a whole number of 32 bits", value);
  out = static_cast<std::int32_t>(*number);
}

void read_value(const nlohmann::json& value, std::int64_t& out, const std::string& path) {
  const auto number = whole_number(value, std::numeric_limits<std::int64_t>::min(),
                                   std::numeric_limits<std::int64_t>::max());
  if (!number) fail(path, "a whole number of 64 bits", value);
  out = *number;
}

void read_value(const nlohmann::json& value, float& out, const std::string& path) {
  if (value.is_number()) {
    const double number = value.get<double>();
    // Compared while still a double, since casting a value beyond the float range, such as 1e39,
    // is undefined.
    if (std::fabs(number) <= std::numeric_limits<float>::max()) {
      out = static_cast<float>(number);
      return;
    }
  }
  fail(path, "a number within the range of a float", value);
}

void read_value(const nlohmann::json& value, double& out, const std::string& path) {
  // Whole numbers are accepted as well; beyond 2^53 they may be rounded to the nearest double.
  if (!value.is_number()) fail(path, "a number", value);
  out = value.get<double>();
}

void read_value(const nlohmann::json& value, std::string& out, const std::string& path) {
  // Leaves the default in place, so a null newVersion stays "0.0".
  if (value.is_null()) return;
  if (!value.is_string()) fail(path, "a text", value);
  out = value.get<std::string>();
}

nlohmann::ordered_json write_value(bool value) { return value; }

nlohmann::ordered_json write_value(std::int32_t value) { return value; }

nlohmann::ordered_json write_value(std::int64_t value) { return value; }

nlohmann::ordered_json write_value(float value) {
  // Widening 0.1f directly would write 0.10000000149011612. Printing the float in its shortest
  // form and reading "0.1" back as a double makes the output 0.1. The shortest form of a float
  // fits well within 32 characters.
  std::array<char, 32> digits{};
  const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), value);
  double shortest = value;
  std::from_chars(digits.data(), written.ptr, shortest);
  return shortest;
}

nlohmann::ordered_json write_value(double value) { return value; }

nlohmann::ordered_json write_value(const std::string& value) { return value; }

}  // namespace KavoGames::Config::record_json
