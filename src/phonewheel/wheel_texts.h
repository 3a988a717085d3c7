#pragma once
// The wheel's texts, all from sheet 0 of its language table, and the toast that shows them.

#include <string>
#include <string_view>
#include <vector>

namespace PhoneWheel {

/// The text of `key` in sheet 0 with `args` as {0}, {1}, ...; the key itself when the sheet lacks it.
[[nodiscard]] std::string WheelText(std::string_view key, const std::vector<std::string>& args = {});
/// Shows `text` to the player as a toast (only logged while the game has bound none).
void ShowWheelTip(const std::string& text);

}  // namespace PhoneWheel
