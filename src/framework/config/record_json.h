#pragma once
// Configuration records to and from JSON by field name, in declaration order; a value of the wrong
// type makes the whole text unreadable (logged, naming the key).

#include "framework/config/record_field.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace KavoGames::Config {

/// Longer texts are refused unread.
inline constexpr std::size_t kMaxRecordTextSize = 4u * 1024u * 1024u;
/// Deeper nesting is refused unread; the records themselves nest four levels at most.
inline constexpr int kMaxRecordTextDepth = 64;

namespace record_json {

/// A value of the wrong type or a text nested too deep; the message names the key path
/// ("configs[0].labelRatio").
class ReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The text as a JSON document, logging nothing: throws ReadError when too deep and
/// nlohmann::json::exception when not JSON.
[[nodiscard]] nlohmann::json parse_text(std::string_view text);
/// The text as a JSON document; nullopt with a logged error when empty, too big, too deep or not JSON.
[[nodiscard]] std::optional<nlohmann::json> parse_document(std::string_view text);
/// Logs the error of a configuration text that could not be read.
void log_unreadable(const ReadError& error);
/// "configs[0]" + "labelRatio" -> "configs[0].labelRatio"; the root has the empty path.
[[nodiscard]] std::string member_path(const std::string& parent, std::string_view name);
/// "configs" + 0 -> "configs[0]".
[[nodiscard]] std::string item_path(const std::string& parent, std::size_t index);
/// Throws the ReadError for `found` at `path`, which should have been `expected`.
[[noreturn]] void fail(const std::string& path, std::string_view expected, const nlohmann::json& found);
/// Compact text; invalid UTF-8 in a text is replaced rather than thrown on.
[[nodiscard]] std::string dump(const nlohmann::ordered_json& value);

/// Reads `value` into `out`; null leaves a text, list or record as it was.
void read_value(const nlohmann::json& value, bool& out, const std::string& path);
void read_value(const nlohmann::json& value, std::int32_t& out, const std::string& path);
void read_value(const nlohmann::json& value, std::int64_t& out, const std::string& path);
void read_value(const nlohmann::json& value, float& out, const std::string& path);
void read_value(const nlohmann::json& value, double& out, const std::string& path);
void read_value(const nlohmann::json& value, std::string& out, const std::string& path);
template <class Item>
void read_value(const nlohmann::json& value, std::vector<Item>& out, const std::string& path);
template <Record T>
void read_value(const nlohmann::json& value, T& out, const std::string& path);

/// `value` as JSON: records as objects in declaration order, lists as arrays.
[[nodiscard]] nlohmann::ordered_json write_value(bool value);
[[nodiscard]] nlohmann::ordered_json write_value(std::int32_t value);
[[nodiscard]] nlohmann::ordered_json write_value(std::int64_t value);
/// The shortest decimal that reads back as the same float (0.1f is written 0.1).
[[nodiscard]] nlohmann::ordered_json write_value(float value);
/// Written as null when not finite: JSON has no such numbers.
[[nodiscard]] nlohmann::ordered_json write_value(double value);
[[nodiscard]] nlohmann::ordered_json write_value(const std::string& value);
template <class Item>
[[nodiscard]] nlohmann::ordered_json write_value(const std::vector<Item>& items);
template <Record T>
[[nodiscard]] nlohmann::ordered_json write_value(const T& record);

template <class Item>
void read_value(const nlohmann::json& value, std::vector<Item>& out, const std::string& path) {
  if (value.is_null()) return;
  if (!value.is_array()) fail(path, "a list", value);
  std::vector<Item> items(value.size());
  for (std::size_t i = 0; i < items.size(); ++i) read_value(value[i], items[i], item_path(path, i));
  out = std::move(items);
}

template <class T, class Owner, class Member>
void read_member(const nlohmann::json& object, T& out, const Field<Owner, Member>& field,
                 const std::string& path) {
  const auto found = object.find(field.name);
  if (found != object.end()) read_value(*found, out.*(field.member), member_path(path, field.name));
}

template <Record T>
void read_value(const nlohmann::json& value, T& out, const std::string& path) {
  if (value.is_null()) return;
  if (!value.is_object()) fail(path, "an object", value);
  std::apply([&](const auto&... fields) { (read_member(value, out, fields, path), ...); },
             record_fields(std::type_identity<T>{}));
}

template <class Item>
nlohmann::ordered_json write_value(const std::vector<Item>& items) {
  nlohmann::ordered_json array = nlohmann::ordered_json::array();
  for (const Item& item : items) array.push_back(write_value(item));
  return array;
}

template <Record T>
nlohmann::ordered_json write_value(const T& record) {
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  std::apply([&](const auto&... fields) {
    ((object[std::string(fields.name)] = write_value(record.*(fields.member))), ...);
  }, record_fields(std::type_identity<T>{}));
  return object;
}

}  // namespace record_json

/// The record read from `json_text`: absent keys keep their defaults, unknown keys are ignored and
/// null counts as absent for texts, lists and records. Nullopt with a logged error when unreadable.
template <Record T>
[[nodiscard]] std::optional<T> ParseRecord(std::string_view json_text) {
  const std::optional<nlohmann::json> document = record_json::parse_document(json_text);
  if (!document) return std::nullopt;
  T record{};
  try {
    if (!document->is_object()) record_json::fail(std::string{}, "an object", *document);
    record_json::read_value(*document, record, std::string{});
  } catch (const record_json::ReadError& error) {
    record_json::log_unreadable(error);
    return std::nullopt;
  }
  return record;
}

/// Reads `json_text` into `out` as ParseRecord does, logging nothing: throws record_json::ReadError
/// for a value of the wrong type and nlohmann::json::exception when the text is not JSON. For
/// texts that are not configuration (server replies, language sheets), whose callers word the error.
template <Record T>
void ReadRecord(std::string_view json_text, T& out) {
  const nlohmann::json document = record_json::parse_text(json_text);
  if (!document.is_object()) record_json::fail(std::string{}, "an object", document);
  record_json::read_value(document, out, std::string{});
}

/// The record as one compact JSON object, keys in declaration order.
template <Record T>
[[nodiscard]] std::string ToJson(const T& record) {
  return record_json::dump(record_json::write_value(record));
}

}  // namespace KavoGames::Config
