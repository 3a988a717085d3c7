#pragma once
// Fills the numbered placeholders of a language-sheet text.

#include <string>
#include <string_view>
#include <vector>

namespace PhoneWheel::I18 {

/// `pattern` with each "{N}" replaced by `args[N]`. A placeholder without an argument, and any
/// other brace, stays as written; arguments are inserted as they are, never read as patterns
/// themselves. Never throws for any pattern.
[[nodiscard]] std::string FormatLabel(std::string_view pattern, const std::vector<std::string>& args);

}  // namespace PhoneWheel::I18
