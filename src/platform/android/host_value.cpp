/*
 * Reads a HostValue back as the type the caller expects. The accessors test which alternative is
 * stored, and a mismatch goes to wrong_kind, which throws HostError with the value's to_text form;
 * as_proxy returns nullptr instead. Kinds are not converted, except that null reads as empty text
 * and an int widens to a long.
 */
#include "platform/android/host_value.h"

#include <fmt/format.h>

#include "platform/android/host_proxy.h"

namespace platform {

namespace {

[[noreturn]] void wrong_kind(std::string_view wanted, const HostValue& value) {
  throw HostError(fmt::format("host value {} is not {}", value.to_text(), wanted));
}

// Joins several lambdas into one callable, so that std::visit in to_text picks the one matching
// the stored alternative.
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

}  // namespace

std::string HostValue::as_string() const {
  if (is_null()) return {};
  if (const auto* text = std::get_if<std::string>(&value_)) return *text;
  wrong_kind("a text", *this);
}

// The reference points into this value, so it must not outlive it or be used after the value is
// reassigned.
const HostObject& HostValue::as_object() const {
  if (const auto* object = std::get_if<HostObject>(&value_)) return *object;
  wrong_kind("an object", *this);
}

std::int64_t HostValue::as_long() const {
  if (const auto* small = std::get_if<std::int32_t>(&value_)) return *small;
  if (const auto* large = std::get_if<std::int64_t>(&value_)) return *large;
  wrong_kind("a number", *this);
}

bool HostValue::as_bool() const {
  if (const auto* flag = std::get_if<bool>(&value_)) return *flag;
  wrong_kind("a flag", *this);
}

const HostBytes& HostValue::as_bytes() const {
  if (const auto* bytes = std::get_if<HostBytes>(&value_)) return *bytes;
  wrong_kind("bytes", *this);
}

std::shared_ptr<HostProxy> HostValue::as_proxy() const {
  if (const auto* proxy = std::get_if<std::shared_ptr<HostProxy>>(&value_)) return *proxy;
  return nullptr;
}

std::string HostValue::to_text() const {
  // An int 5 gives 5 and a long 5 gives 5L, which keeps the two kinds apart in messages. Bytes
  // show only their count.
  return std::visit(
      Overloaded{
          [](std::monostate) { return std::string("null"); },
          [](bool flag) { return std::string(flag ? "true" : "false"); },
          [](std::int32_t number) { return std::to_string(number); },
          [](std::int64_t number) { return std::to_string(number) + "L"; },
          [](const std::string& text) { return fmt::format("\"{}\"", text); },
          [](const HostBytes& bytes) { return fmt::format("byte[{}]", bytes.size()); },
          [](const HostObject& object) { return fmt::format("{}#{}", object.class_name, object.id); },
          [](const std::shared_ptr<HostProxy>& proxy) {
            // A stored null proxy pointer prints as null too, though is_null() is false for it.
            return proxy ? fmt::format("proxy {}", proxy->interface_name()) : std::string("null");
          },
      },
      value_);
}

}  // namespace platform
