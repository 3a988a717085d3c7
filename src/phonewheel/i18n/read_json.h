#pragma once
// Records read from the application's JSON text resources under "Json/".

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/log/log.h"
#include "framework/config/record_json.h"

namespace PhoneWheel::I18 {

class ReadJson {
 public:
  /// Text resources by path; the built-in resources unless the application sets its own.
  using ResourceLoader = std::function<std::optional<std::string>(std::string_view path)>;
  static void SetResourceLoader(ResourceLoader loader);

  /// The resource "Json/" + `name` read as a T (keys matching T's fields); nullopt with a logged
  /// error when there is no such resource or it is not a JSON object of T's form.
  template <KavoGames::Config::Record T>
  [[nodiscard]] static std::optional<T> GetT(std::string_view name) {
    const std::optional<std::string> text = LoadText(name);
    if (!text) return std::nullopt;
    T record{};
    try {
      KavoGames::Config::ReadRecord(*text, record);
    } catch (const std::exception& e) {
      LogUnreadable(name, e.what());
      return std::nullopt;
    }
    return record;
  }

 private:
  /// The text of "Json/" + `name`; nullopt with a logged error when missing.
  static std::optional<std::string> LoadText(std::string_view name);
  static void LogUnreadable(std::string_view name, std::string_view why);
};

}  // namespace PhoneWheel::I18
