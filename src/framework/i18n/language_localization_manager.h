#pragma once
// kavo::LanguageLocalizationManager: the key-to-text table of the red-packet windows, read from the
// resource "Configs/LanguageLocalization" in the system language (Chinese or English).

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "framework/core/kavo_global_component.h"

namespace engine {
class Scene;
}  // namespace engine

namespace kavo {

class LanguageLocalizationManager : public GlobalComponent<LanguageLocalizationManager> {
 public:
  /// Text resources by path; the built-in resources unless the application sets its own.
  using ResourceLoader = std::function<std::optional<std::string>(std::string_view path)>;
  static void SetResourceLoader(ResourceLoader loader);

  static constexpr std::string_view kResourcePath = "Configs/LanguageLocalization";
  static constexpr std::string_view kNotFound = "String not found!";

  /// Registers the object template "LanguageLocalizationManager" that GetInstance() instantiates.
  static void RegisterTemplate(engine::Scene& scene);

  /// The text of `key` in the system language; "String not found!" for a missing key.
  [[nodiscard]] std::string GetString(std::string_view key) const;
  /// GetString of the scene's table; "String not found!" when there is no table.
  [[nodiscard]] static std::string Text(std::string_view key);

  /// Reads the table of `language` ("zh" or "en") from `text`; a bad text logs an error and leaves
  /// the table empty.
  void Load(std::string_view text, std::string_view language);

 protected:
  void awake() override;

 private:
  std::map<std::string, std::string, std::less<>> texts_;
};

/// True for the Chinese system languages (engine::SystemLanguage::is_chinese).
[[nodiscard]] bool IsChineseLanguage(std::string_view tag);
/// IsChineseLanguage of the system language in force.
[[nodiscard]] bool IsChineseSystemLanguage();

/// `format` with every "{0}" replaced by `value`; the value is never read as a format.
[[nodiscard]] std::string FillPlaceholder(std::string_view format, std::string_view value);

}  // namespace kavo
