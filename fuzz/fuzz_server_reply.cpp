// A reply of the configuration server as the game takes it: the fetch's outcome is judged, then
// the body is read by the loader, which picks the player's variant and stores its label.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/log/log.h"
#include "engine/net/http_request.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/component.h"
#include "engine/scene/scene.h"
#include "engine/time/frame_clock.h"
#include "framework/config/config_loader.h"
#include "framework/config/config_manager.h"
#include "framework/config/game_config.h"

namespace {

using Manager = KavoGames::Config::ConfigManager<GameConfig>;

class Runner : public engine::Component {};

// The loader's sequences run on a component, as in the game; the store is in memory.
struct Loader {
  engine::Prefs prefs;
  engine::FrameClock clock;
  engine::Scene scene{clock};
  Runner& runner = scene.create("Runner").add_component<Runner>();

  Loader() { engine::Prefs::install(&prefs); }
};

Loader& loader() {
  static Loader instance;
  return instance;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::set_console(false);
  engine::Log::set_main_thread();
  static_cast<void>(loader());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Loader& game = loader();
  engine::HttpResponse response;
  response.status = 200;
  response.body.assign(data, data + size);
  if (KavoGames::Config::config_loader::Failed(response)) {
    static_cast<void>(KavoGames::Config::config_loader::ErrorText(response));
    return 0;
  }
  Manager& manager = Manager::Instance();
  manager.Reset();
  game.prefs.set_string("userLabel", "");
  const std::string text = response.text();
  KavoGames::Config::config_loader::LogText("", text);
  game.runner.start_sequence(manager.ParseConfig(text));
  for (int frame = 0; frame < 3; ++frame) game.scene.tick(0.02, 0.02);
  static_cast<void>(manager.GetConfig());
  return 0;
}
