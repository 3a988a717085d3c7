// Configuration texts as the game reads them: the game configuration (fetched or cached), the ad
// network record kept in the preference store, and the application and settings resources.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "engine/log/log.h"
#include "framework/config/ad_config.h"
#include "framework/config/app_config.h"
#include "framework/config/game_config.h"
#include "framework/config/game_config_group.h"
#include "framework/config/record_json.h"
#include "framework/config/settings.h"

namespace {

using Group = KavoGames::Config::GameConfigGroup<GameConfig>;

// A record that was read must write out as a text that reads back: the game stores what it read.
template <class T>
void check_round_trip(const T& record) {
  if (!KavoGames::Config::ParseRecord<T>(KavoGames::Config::ToJson(record))) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::set_console(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (const std::optional<Group> group = KavoGames::Config::ParseRecord<Group>(text)) {
    check_round_trip(*group);
    if (!group->configs.empty()) static_cast<void>(group->GetConfigByLabel(group->configs.back().getUserLabel()));
  }
  if (const auto ad = KavoGames::Config::ParseRecord<KavoGames::Config::AdConfig>(text)) check_round_trip(*ad);
  static_cast<void>(KavoGames::BuildTools::Config::AppConfig::FromText(text));
  static_cast<void>(KavoGames::Config::Settings::FromText(std::string(text)));
  return 0;
}
