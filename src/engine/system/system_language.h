#pragma once
// The system language as a tag ("zh-Hans", "zh-Hant", "zh", "en", "fr", ...): from `--lang`, else
// from the operating system's locale.

#include <string>
#include <string_view>

namespace engine {

class SystemLanguage {
 public:
  /// The language in force.
  [[nodiscard]] static const std::string& get();
  static void set(std::string tag);
  /// The tag of a POSIX locale name: "zh_CN.UTF-8" -> "zh-Hans", "zh_TW" -> "zh-Hant", "fr_FR" -> "fr";
  /// "C", "POSIX" and empty -> "en".
  [[nodiscard]] static std::string from_locale(std::string_view locale);
  /// The tag of the process environment (LC_ALL, LC_MESSAGES, LANG in that order).
  [[nodiscard]] static std::string from_environment();

  /// The system languages named in words rather than by tag.
  static constexpr std::string_view kChinese = "Chinese";
  static constexpr std::string_view kChineseSimplified = "ChineseSimplified";
  static constexpr std::string_view kChineseTraditional = "ChineseTraditional";

  /// True for the Chinese tags ("zh", "zh-Hans", "zh-Hant", "zh_TW", ...) and the Chinese names.
  [[nodiscard]] static bool is_chinese(std::string_view tag);
  /// True for the Chinese tags in Traditional script: "zh-Hant", "zh-TW", "zh-HK", "zh-MO" (and
  /// longer tags that start with one of them), and "ChineseTraditional".
  [[nodiscard]] static bool is_traditional_chinese(std::string_view tag);
};

}  // namespace engine
