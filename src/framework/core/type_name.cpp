/*
 * Turns a mangled type name into a short readable one by demangling it and then cutting off the
 * namespaces.
 */
#include "framework/core/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace framework {

std::string strip_namespaces(std::string_view qualified) {
  std::size_t start = 0;
  int depth = 0;
  for (std::size_t i = 0; i < qualified.size(); ++i) {
    const char c = qualified[i];
    if (c == '<' || c == '(') ++depth;
    if (c == '>' || c == ')') --depth;
    // Only a "::" at depth 0 moves the start: in "a::b::C<d::E>" it goes to 3, then 6, and the
    // bracketed one is passed over.
    if (depth == 0 && c == ':' && i + 1 < qualified.size() && qualified[i + 1] == ':') start = i + 2;
  }
  return std::string(qualified.substr(start));
}

std::string unqualified_type_name(const std::type_info& type) {
  int status = 0;
  const std::unique_ptr<char, decltype(&std::free)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
  // When demangling fails, the raw name is stripped instead.
  return strip_namespaces(status == 0 && demangled ? demangled.get() : type.name());
}

}  // namespace framework
