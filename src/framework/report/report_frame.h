#pragma once
// The frame around every event and error report: a short payload is followed by four zero bytes;
// a long one carries its framed length up front. Both the game and the report server use it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace KavoGames::Net {

/// Frames at or above this size use the long form.
inline constexpr std::size_t kLongReportFrame = 32768;

/// The bytes of `text` as they are.
[[nodiscard]] inline std::span<const std::uint8_t> TextBytes(std::string_view text) noexcept {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

/// The POST body for `payload`: 100 bytes -> 104 bytes; 40000 bytes -> 40008 bytes.
[[nodiscard]] std::vector<std::uint8_t> FrameReport(std::span<const std::uint8_t> payload);

/// A frame taken apart: the payload, or why the bytes are no frame.
struct UnframedReport {
  std::optional<std::vector<std::uint8_t>> payload;
  std::string error;
};

/// The payload of `frame`; an error when its size, zero bytes or declared length do not fit either
/// form (the form follows from the size, so nothing in the body is trusted to choose it).
[[nodiscard]] UnframedReport UnframeReport(std::span<const std::uint8_t> frame);

}  // namespace KavoGames::Net
