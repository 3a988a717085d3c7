#pragma once
// The interface's rich-text markup: <size=N>, <color=#RRGGBB> or <color=#RRGGBBAA> and <b>, nested
// in any order. Markup that is not a known tag, or a closing tag with nothing open, stays as text;
// tags still open at the end close there.

#include <string_view>
#include <vector>

#include "engine/render/draw_list_2d.h"

namespace engine {

/// The largest font size a <size> tag or a text widget accepts, in pixels.
inline constexpr float kMaxFontSize = 1000.0f;

/// Splits `markup` into runs of one style each, starting from `base`; empty runs are left out.
[[nodiscard]] std::vector<TextRun> parse_rich_text(std::string_view markup, const TextStyle& base);

/// True when both styles draw alike (size, colour and weight).
[[nodiscard]] bool same_style(const TextStyle& a, const TextStyle& b) noexcept;

}  // namespace engine
