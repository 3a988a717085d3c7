/*
 * Holds the texts of one language and answers lookups by key. Waking the component fetches the
 * JSON resource through a replaceable loader and hands it to Load, which installs a complete table
 * or leaves it empty. A custom loader has to be set before the component wakes, because awake
 * reads the resource just once. The static Text goes through GetInstance, so a lookup can itself
 * bring the component into being.
 */
#include "framework/i18n/language_localization_manager.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "engine/log/log.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/system/system_language.h"

namespace kavo {
namespace {

constexpr std::string_view kPlaceholder = "{0}";

// The function-local static is built on first use, so a loader can be set even while other statics
// are still being constructed.
LanguageLocalizationManager::ResourceLoader& resourceLoader() {
  static LanguageLocalizationManager::ResourceLoader loader = [](std::string_view path) {
    static const engine::Resources built_in{{}};
    return built_in.load_text(path);
  };
  return loader;
}

void logBad(const std::string& why) {
  engine::Log::error(
      "LanguageLocalizationManager: " + std::string(LanguageLocalizationManager::kResourcePath) + " " + why +
      "; the language table stays empty");
}

}  // namespace

void LanguageLocalizationManager::SetResourceLoader(ResourceLoader loader) {
  resourceLoader() = std::move(loader);
}

void LanguageLocalizationManager::RegisterTemplate(engine::Scene& scene) {
  scene.templates().add("LanguageLocalizationManager", [](engine::Scene& in) -> engine::GameObject& {
    engine::GameObject& object = in.create("LanguageLocalizationManager");
    object.add_component<LanguageLocalizationManager>();
    return object;
  });
}

void LanguageLocalizationManager::awake() {
  // Calling an empty std::function would throw, so an empty loader is treated like a missing
  // resource.
  const std::optional<std::string> text = resourceLoader() ? resourceLoader()(kResourcePath) : std::nullopt;
  if (!text) {
    logBad("is missing");
    return;
  }
  Load(*text, IsChineseSystemLanguage() ? "zh" : "en");
}

void LanguageLocalizationManager::Load(std::string_view text, std::string_view language) {
  texts_.clear();
  // With exceptions turned off, malformed text gives a discarded value, which is not an object and
  // so fails the check below.
  const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
  if (!document.is_object()) {
    logBad("is not a JSON object");
    return;
  }
  // Entries gather in a local map, so one bad entry rejects the whole table and the texts read
  // before it never reach texts_.
  std::map<std::string, std::string, std::less<>> read;
  for (const auto& [key, entry] : document.items()) {
    const auto found = entry.is_object() ? entry.find(language) : entry.end();
    if (!entry.is_object() || found == entry.end() || !found->is_string()) {
      logBad("has no " + std::string(language) + " text for \"" + key + "\"");
      return;
    }
    read.emplace(key, found->get<std::string>());
  }
  texts_ = std::move(read);
}

std::string LanguageLocalizationManager::GetString(std::string_view key) const {
  const auto found = texts_.find(key);
  if (found != texts_.end()) return found->second;
  engine::Log::warning("LanguageLocalizationManager: no text for \"" + std::string(key) + "\"");
  return std::string(kNotFound);
}

std::string LanguageLocalizationManager::Text(std::string_view key) {
  if (const LanguageLocalizationManager* table = GetInstance()) return table->GetString(key);
  return std::string(kNotFound);
}

bool IsChineseLanguage(std::string_view tag) { return engine::SystemLanguage::is_chinese(tag); }

bool IsChineseSystemLanguage() { return IsChineseLanguage(engine::SystemLanguage::get()); }

std::string FillPlaceholder(std::string_view format, std::string_view value) {
  std::string filled;
  std::size_t from = 0;
  // The search runs over format and not over filled, so a "{0}" inside value stays literal. For
  // "{0}/{0}" and "5", from goes 0, 3, 7 and the result is "5/5".
  for (std::size_t at = format.find(kPlaceholder); at != std::string_view::npos;
       at = format.find(kPlaceholder, from)) {
    filled.append(format.substr(from, at - from)).append(value);
    from = at + kPlaceholder.size();
  }
  return filled.append(format.substr(from));
}

}  // namespace kavo
