#include "app/app.h"

#include <cmath>
#include <cstdlib>
#include <iostream>

#include "app/frontend.h"
#include "app/input_script.h"
#include "app/state_snapshot.h"
#include "engine/log/log.h"
#include "engine/prefs/prefs.h"
#include "engine/render/screen.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/system/random.h"
#include "engine/system/system_language.h"
#include "engine/ui/input.h"

namespace {

std::filesystem::path default_data_dir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "zubrolo";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "zubrolo";
  return std::filesystem::current_path() / "zubrolo-data";
}

std::filesystem::path data_dir_of(const Options& options) {
  return options.data_dir.empty() ? default_data_dir() : options.data_dir;
}

}  // namespace

struct App::State {
  Options options;
  engine::Prefs prefs;
  engine::Resources resources;
  engine::FrameClock clock;
  engine::Scene scene{clock};
  InputScript input_script;
  std::unique_ptr<Frontend> frontend;
  std::vector<SnapshotContributor> contributors;
  double next_progress_time = 1.0;

  explicit State(Options opts)
      : options(std::move(opts)), prefs(data_dir_of(options)), resources(options.resources) {}
};

App::App(Options options) {
  engine::Log::set_main_thread();
  if (!options.log.empty()) static_cast<void>(engine::Log::add_file(options.log));
  if (options.seed) engine::Random::seed(*options.seed);
  if (!options.lang.empty()) engine::SystemLanguage::set(options.lang);
  engine::Screen::set_size(options.screen);
  state_ = std::make_unique<State>(std::move(options));
  engine::Prefs::install(&state_->prefs);
}

App::~App() = default;

int App::run() {
  State& s = *state_;
  s.frontend = make_headless_frontend(s.options);
  if (!s.options.input.empty()) s.input_script = InputScript::load(s.options.input);
  s.scene.add_hook(engine::FrameStage::Input, [&s] {
    s.input_script.feed(s.clock.frame_count());
    engine::Input::begin_frame();
  });
  engine::Log::message("zubrolo started: screen " + std::to_string(s.options.screen.x) + "x" +
                       std::to_string(s.options.screen.y) + ", language " + engine::SystemLanguage::get());

  while (!s.options.frames || s.clock.frame_count() < *s.options.frames) {
    if (!s.frontend->pump_events(s.scene)) break;
    const double dt = s.frontend->next_frame_seconds();
    s.scene.tick(dt, dt);
    s.frontend->present(s.scene);
    if (s.options.screenshot_frame && s.clock.frame_count() == *s.options.screenshot_frame)
      static_cast<void>(s.frontend->save_screenshot(s.options.screenshot));
    if (s.frontend->headless() && !s.options.quiet && s.clock.time() + 1e-9 >= s.next_progress_time) {
      s.next_progress_time = std::floor(s.clock.time() + 1e-9) + 1.0;
      std::cerr << "frame " << s.clock.frame_count() << " time " << s.clock.time() << "\n";
    }
  }

  int exit_code = 0;
  if (!s.options.dump_state.empty() &&
      !write_state_snapshot(s.options.dump_state.string(), make_state_snapshot(s.clock, s.prefs, s.contributors)))
    exit_code = 1;
  s.scene.clear();
  return exit_code;
}
