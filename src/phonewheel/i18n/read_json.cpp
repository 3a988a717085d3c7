/*
 * Puts the folder before the resource name, asks one replaceable process-wide loader for the text
 * and logs failures with the full path.
 */
#include "phonewheel/i18n/read_json.h"

#include <utility>

#include "engine/resources/resources.h"

namespace PhoneWheel::I18 {
namespace {

constexpr std::string_view kFolder = "Json/";

// A function-local static exists from its first use, so a loader can be set even during static
// initialisation.
ReadJson::ResourceLoader& resourceLoader() {
  static ReadJson::ResourceLoader loader = [](std::string_view path) {
    static const engine::Resources built_in{{}};
    return built_in.load_text(path);
  };
  return loader;
}

}  // namespace

void ReadJson::SetResourceLoader(ResourceLoader loader) { resourceLoader() = std::move(loader); }

std::optional<std::string> ReadJson::LoadText(std::string_view name) {
  const std::string path = std::string(kFolder) + std::string(name);
  // Calling an empty std::function would throw, so an unset loader counts as a missing resource.
  std::optional<std::string> text = resourceLoader() ? resourceLoader()(path) : std::nullopt;
  if (!text) engine::Log::error("ReadJson: no resource " + path);
  return text;
}

void ReadJson::LogUnreadable(std::string_view name, std::string_view why) {
  engine::Log::error("ReadJson: the resource " + std::string(kFolder) + std::string(name) +
                     " is unreadable: " + std::string(why));
}

}  // namespace PhoneWheel::I18
