#pragma once
// What the red-packet and lucky-wheel wires have in common: a request body is its JSON followed
// by four zero bytes, a reply is bounded in size, and a server notice is a plain text that starts
// with its marker (a JSON reply never is one, whatever its strings hold).

#include <cstddef>
#include <string_view>

namespace framework::net {

/// Zero bytes that follow the JSON of every request body.
inline constexpr std::size_t kRequestBodyPadding = 4;
/// Longer replies end the exchange as a failure.
inline constexpr std::size_t kReplyLimit = std::size_t{1} << 20;

/// True when `reply` is a server notice marked by `marker` ("TIPS", "TIP:"): it starts with the
/// marker, which a JSON object never does.
[[nodiscard]] bool IsNotice(std::string_view reply, std::string_view marker) noexcept;

}  // namespace framework::net
