#pragma once
// The lucky wheel's texts: the language (Chinese Simplified for every Chinese system language,
// English otherwise), numbered sheets of key/text rows loaded on first use from the resources
// "Json/PhoneWheelLocalizationData<n>", lookups that fall back to the key, and an event raised
// when the language is set.

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/single_instance.h"
#include "phonewheel/i18n/language_enum.h"

namespace PhoneWheel::I18 {

class Localization : public SingleInstance<Localization> {
 public:
  using SubscriptionId = int;

  /// The preference key holding the current language as an int.
  static constexpr std::string_view Key = "Localization_Key";

  /// Sets the language afresh from the system language (stored, so once a run).
  Localization();

  /// The stored language: 0 (also when absent) Chinese Simplified, any other value English.
  [[nodiscard]] LanguageEnum CurrentLanguage() const;
  /// Stores `language`, reloads every loaded sheet in it and raises the change event.
  void ResetLanguage(LanguageEnum language);

  /// The text of `key` in sheet `sheetIndex`, or `key` itself.
  [[nodiscard]] std::string GetLable(std::string_view key, int sheetIndex);
  /// The text with `obj` as {0}; `key` itself, unformatted, when there is no text.
  [[nodiscard]] std::string GetLable(std::string_view key, std::string_view obj, int sheetIndex);
  /// The text with `args` as {0}, {1}, ...; `key` itself, unformatted, when there is no text.
  [[nodiscard]] std::string GetLableWith(std::string_view key, const std::vector<std::string>& args, int sheetIndex);
  /// Unloads sheet `sheetIndex`; its next lookup loads it again.
  void ReleaseLanguageSheet(int sheetIndex);

  /// Subscribes to the change event; safe from any thread.
  [[nodiscard]] SubscriptionId AddOnChangeLanguage(std::function<void()> handler);
  /// Unsubscribes; an unknown id is no error. Safe from any thread.
  void RemoveOnChangeLanguage(SubscriptionId id);

  /// The wheel's language for a system language tag ("zh-Hant" -> ChineseSimplified, "fr" -> English).
  [[nodiscard]] static LanguageEnum LanguageOf(std::string_view systemLanguage);
  /// The resource name of sheet `sheetIndex` under "Json/": "PhoneWheelLocalizationData0".
  [[nodiscard]] static std::string SheetName(int sheetIndex);

 private:
  using Sheet = std::map<std::string, std::string, std::less<>>;

  void SetLanguage(int sheetIndex, LanguageEnum language);
  const Sheet& LoadedSheet(int sheetIndex);
  void RaiseOnChangeLanguage();

  std::map<int, Sheet> languageDic;
  std::mutex eventLock_;
  std::map<SubscriptionId, std::function<void()>> OnChangeLanguage;
  SubscriptionId nextSubscription_ = 1;
};

}  // namespace PhoneWheel::I18
