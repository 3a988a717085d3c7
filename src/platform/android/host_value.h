#pragma once
// The values that cross the bridge to the host application: arguments and results of host calls,
// handles to host objects, and the host's errors.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace platform {

class HostProxy;

/// A host-side object the game holds a handle to (an activity, a service, a plugin instance).
struct HostObject {
  std::string class_name;
  std::uint64_t id = 0;

  bool operator==(const HostObject&) const = default;
};

/// A failure inside the host (no such class or method, wrong arguments, a host exception).
class HostError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

using HostBytes = std::vector<std::uint8_t>;

/// One argument or result: null, bool, int, long, text, bytes, a host object or a game proxy.
class HostValue {
 public:
  using Storage = std::variant<std::monostate, bool, std::int32_t, std::int64_t, std::string, HostBytes,
                               HostObject, std::shared_ptr<HostProxy>>;

  HostValue() = default;
  HostValue(std::nullptr_t) {}
  HostValue(bool value) : value_(value) {}
  HostValue(std::int32_t value) : value_(value) {}
  HostValue(std::int64_t value) : value_(value) {}
  HostValue(const char* value) : value_(std::string(value)) {}
  HostValue(std::string value) : value_(std::move(value)) {}
  HostValue(HostBytes value) : value_(std::move(value)) {}
  HostValue(HostObject value) : value_(std::move(value)) {}
  HostValue(std::shared_ptr<HostProxy> value) : value_(std::move(value)) {}

  [[nodiscard]] bool is_null() const noexcept { return std::holds_alternative<std::monostate>(value_); }
  [[nodiscard]] const Storage& storage() const noexcept { return value_; }

  /// The text; null reads as the empty text. Throws HostError for any other kind.
  [[nodiscard]] std::string as_string() const;
  /// The host object. Throws HostError for any other kind (null included).
  [[nodiscard]] const HostObject& as_object() const;
  /// The value of an int or long. Throws HostError for any other kind.
  [[nodiscard]] std::int64_t as_long() const;
  /// The flag. Throws HostError for any other kind.
  [[nodiscard]] bool as_bool() const;
  /// The bytes. Throws HostError for any other kind.
  [[nodiscard]] const HostBytes& as_bytes() const;
  /// The proxy, or nullptr when the value is no proxy.
  [[nodiscard]] std::shared_ptr<HostProxy> as_proxy() const;

  /// A short readable form for log lines: "abc" quoted, numbers plain, objects as Class#id.
  [[nodiscard]] std::string to_text() const;

  bool operator==(const HostValue&) const = default;

 private:
  Storage value_;
};

using HostArgs = std::vector<HostValue>;

}  // namespace platform
