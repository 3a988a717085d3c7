#pragma once
// The wheel's two languages; the value names also end the names of localised pictures.

#include <string_view>

namespace PhoneWheel::I18 {

enum class LanguageEnum : int {
  ChineseSimplified = 0,
  English = 1,
};

/// "ChineseSimplified" or "English".
[[nodiscard]] constexpr std::string_view LanguageEnumName(LanguageEnum language) noexcept {
  return language == LanguageEnum::ChineseSimplified ? "ChineseSimplified" : "English";
}

}  // namespace PhoneWheel::I18
