#pragma once
// Reply records found by type name and read from the reply text: a table of readers, looked up
// by full name ("PhoneWheel.Net.X") first and then by simple name ("X").

#include <array>
#include <cstddef>
#include <memory>
#include <string_view>

#include "framework/config/record_json.h"

namespace framework::net {

/// Reads a reply text into a new record; throws when it is not a JSON object of the record's type.
template <class Base>
using ReplyReader = std::unique_ptr<Base> (*)(std::string_view text);

/// The reader of record `T`, handed on as its base `Base`.
template <class Base, class T>
[[nodiscard]] std::unique_ptr<Base> ReadReply(std::string_view text) {
  auto record = std::make_unique<T>();
  KavoGames::Config::ReadRecord(text, *record);
  return record;
}

template <class Base>
struct NamedReader {
  /// Namespaces joined by ".", then the record's simple name.
  std::string_view fullName;
  ReplyReader<Base> reader;
};

/// The reader whose full name is `typeName`, else the first whose simple name is; null when none.
template <class Base, std::size_t N>
[[nodiscard]] ReplyReader<Base> FindReader(const std::array<NamedReader<Base>, N>& readers,
                                           std::string_view typeName) {
  for (const NamedReader<Base>& named : readers)
    if (named.fullName == typeName) return named.reader;
  for (const NamedReader<Base>& named : readers) {
    const std::size_t dot = named.fullName.rfind('.');
    const std::string_view simple = dot == std::string_view::npos ? named.fullName : named.fullName.substr(dot + 1);
    if (simple == typeName) return named.reader;
  }
  return nullptr;
}

}  // namespace framework::net
