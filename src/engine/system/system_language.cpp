/*
 * Maps POSIX locale names to language tags and tests tags for Chinese and its Traditional script.
 * The environment is read once, on the first get() without an earlier set(), and the result is
 * kept until set() replaces it.
 */
#include "engine/system/system_language.h"

#include <cstdlib>
#include <optional>

namespace engine {
namespace {

std::optional<std::string>& chosen() {
  static std::optional<std::string> tag;
  return tag;
}

}  // namespace

const std::string& SystemLanguage::get() {
  if (!chosen()) chosen() = from_environment();
  return *chosen();
}

void SystemLanguage::set(std::string tag) { chosen() = std::move(tag); }

std::string SystemLanguage::from_locale(std::string_view locale) {
  const std::string_view name = locale.substr(0, locale.find_first_of(".@"));
  if (name.empty() || name == "C" || name == "POSIX") return "en";
  const std::string_view language = name.substr(0, name.find_first_of("_-"));
  if (language != "zh") return std::string(language);
  // Skips "zh" and the separator: "zh_TW.UTF-8" was cut to "zh_TW", which leaves "TW".
  const std::string_view region = name.size() > 3 ? name.substr(3) : std::string_view{};
  if (region == "TW" || region == "HK" || region == "MO" || region == "Hant") return "zh-Hant";
  if (region == "CN" || region == "SG" || region == "Hans") return "zh-Hans";
  return "zh";
}

std::string SystemLanguage::from_environment() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    // A variable that is set but empty counts as unset.
    if (value && *value) return from_locale(value);
  }
  return "en";
}

bool SystemLanguage::is_chinese(std::string_view tag) {
  if (tag == kChinese || tag == kChineseSimplified || tag == kChineseTraditional) return true;
  // The third character must be a separator, so "zho" is not taken for Chinese.
  return tag.substr(0, 2) == "zh" && (tag.size() == 2 || tag[2] == '-' || tag[2] == '_');
}

bool SystemLanguage::is_traditional_chinese(std::string_view tag) {
  if (tag == kChineseTraditional) return true;
  if (!is_chinese(tag) || tag.size() < 5) return false;
  // For "zh-Hant-HK" the next separator is at 7, so 7 - 3 = 4 characters give "Hant". Without one,
  // the count is huge and substr stops at the end.
  const std::string_view region = tag.substr(3, tag.find_first_of("-_", 3) - 3);
  return region == "Hant" || region == "TW" || region == "HK" || region == "MO";
}

}  // namespace engine
