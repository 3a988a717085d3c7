/*
 * Looks texts up in per-sheet maps that hold one language at a time, so a language change rebuilds
 * each loaded sheet from its file before subscribers are told. The language itself lives in the
 * preferences rather than in a member. Lookups load a missing sheet on demand through LoadedSheet.
 * The mutex guards the subscriptions, not the sheets.
 */
#include "phonewheel/i18n/localization.h"

#include <optional>
#include <utility>

#include "engine/log/log.h"
#include "engine/prefs/prefs.h"
#include "engine/system/system_language.h"
#include "phonewheel/i18n/label_format.h"
#include "phonewheel/i18n/localization_data.h"
#include "phonewheel/i18n/read_json.h"

namespace PhoneWheel::I18 {
namespace {

constexpr std::string_view kSheetPrefix = "PhoneWheelLocalizationData";

}  // namespace

Localization::Localization() { ResetLanguage(LanguageOf(engine::SystemLanguage::get())); }

LanguageEnum Localization::LanguageOf(std::string_view systemLanguage) {
  return engine::SystemLanguage::is_chinese(systemLanguage) ? LanguageEnum::ChineseSimplified
                                                            : LanguageEnum::English;
}

std::string Localization::SheetName(int sheetIndex) { return std::string(kSheetPrefix) + std::to_string(sheetIndex); }

LanguageEnum Localization::CurrentLanguage() const {
  return engine::Prefs::current().get_int(Key, 0) == 0 ? LanguageEnum::ChineseSimplified : LanguageEnum::English;
}

void Localization::ResetLanguage(LanguageEnum language) {
  engine::Prefs::current().set_int(Key, static_cast<int>(language));
  // SetLanguage assigns to a key already in the map, so the map's nodes stay put under this loop.
  // Handlers run afterwards and therefore read the new texts.
  for (auto& [sheetIndex, sheet] : languageDic) SetLanguage(sheetIndex, language);
  RaiseOnChangeLanguage();
}

void Localization::SetLanguage(int sheetIndex, LanguageEnum language) {
  // The empty sheet is stored before the read, so a missing or unreadable file still counts as
  // loaded: lookups give the key, and the file is not tried again until the language is set or the
  // sheet released.
  Sheet& sheet = languageDic[sheetIndex] = Sheet();
  const std::optional<LocalizationDataJson> file = ReadJson::GetT<LocalizationDataJson>(SheetName(sheetIndex));
  if (!file) return;
  for (const LocalizationData& row : file->Data) {
    // The first row of a repeated key wins.
    if (sheet.contains(row.Key)) {
      engine::Log::warning("Localization Same Key : " + row.Key);
      continue;
    }
    sheet.emplace(row.Key, language == LanguageEnum::ChineseSimplified ? row.Zh : row.En);
  }
}

const Localization::Sheet& Localization::LoadedSheet(int sheetIndex) {
  if (!languageDic.contains(sheetIndex)) SetLanguage(sheetIndex, CurrentLanguage());
  // The reference is good until the sheet is reloaded or released.
  return languageDic[sheetIndex];
}

std::string Localization::GetLable(std::string_view key, int sheetIndex) {
  const Sheet& sheet = LoadedSheet(sheetIndex);
  const auto found = sheet.find(key);
  return found == sheet.end() ? std::string(key) : found->second;
}

std::string Localization::GetLable(std::string_view key, std::string_view obj, int sheetIndex) {
  return GetLableWith(key, {std::string(obj)}, sheetIndex);
}

std::string Localization::GetLableWith(std::string_view key, const std::vector<std::string>& args, int sheetIndex) {
  const Sheet& sheet = LoadedSheet(sheetIndex);
  const auto found = sheet.find(key);
  return found == sheet.end() ? std::string(key) : FormatLabel(found->second, args);
}

void Localization::ReleaseLanguageSheet(int sheetIndex) { languageDic.erase(sheetIndex); }

Localization::SubscriptionId Localization::AddOnChangeLanguage(std::function<void()> handler) {
  std::lock_guard lock(eventLock_);
  const SubscriptionId id = nextSubscription_++;
  OnChangeLanguage.emplace(id, std::move(handler));
  return id;
}

void Localization::RemoveOnChangeLanguage(SubscriptionId id) {
  std::lock_guard lock(eventLock_);
  OnChangeLanguage.erase(id);
}

void Localization::RaiseOnChangeLanguage() {
  // Handlers are copied under the lock and called outside it, because one that subscribes or
  // unsubscribes would otherwise deadlock on the non-recursive mutex. A handler removed meanwhile
  // can still be called once from the copy.
  std::vector<std::function<void()>> handlers;
  {
    std::lock_guard lock(eventLock_);
    for (const auto& [id, handler] : OnChangeLanguage) handlers.push_back(handler);
  }
  for (const std::function<void()>& handler : handlers)
    if (handler) handler();
}

}  // namespace PhoneWheel::I18
