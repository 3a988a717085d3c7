#pragma once
// A named member of a configuration record. Each record has one table of these, found by ADL as
// `record_fields(std::type_identity<Record>)`, and the same table drives its JSON reading and writing.

#include <string_view>
#include <type_traits>

namespace KavoGames::Config {

/// One named member; `Owner` may be a base class of the record that lists it.
template <class Owner, class Member>
struct Field {
  std::string_view name;
  Member Owner::*member;
};

/// A table entry: `field("userLabel", &DefaultGameConfig::userLabel)`.
template <class Owner, class Member>
constexpr Field<Owner, Member> field(std::string_view name, Member Owner::*member) noexcept {
  return {name, member};
}

/// A type with a field table.
template <class T>
concept Record = requires { record_fields(std::type_identity<T>{}); };

}  // namespace KavoGames::Config
