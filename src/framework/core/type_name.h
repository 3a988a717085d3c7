#pragma once
// Readable class names for log lines and object names: demangled and without namespaces.

#include <string>
#include <string_view>
#include <typeinfo>

namespace framework {

/// What follows the last "::" outside brackets: "a::b::C<d::E>" -> "C<d::E>".
[[nodiscard]] std::string strip_namespaces(std::string_view qualified);
/// The demangled, unqualified name of `type` ("kavo::MainThreadDispatcher" -> "MainThreadDispatcher").
[[nodiscard]] std::string unqualified_type_name(const std::type_info& type);

/// The unqualified class name of T, worked out once.
template <class T>
[[nodiscard]] const std::string& type_name() {
  static const std::string name = unqualified_type_name(typeid(T));
  return name;
}

}  // namespace framework
