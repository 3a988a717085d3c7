/*
 * Takes the game from parsed options to an exit code. The constructor sets the process-wide engine
 * state, then run() connects the services, opens a frontend, assembles the scene, loops over
 * frames, writes the optional snapshot and tears things down. The steps share App::State, and the
 * loaders, hooks and callbacks registered along the way keep a reference to it. A headless run
 * without --realtime uses a simulated clock and waits for outside exchanges after each frame, so
 * that equal inputs can give equal runs.
 */
#include "app/app.h"

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <utility>

#include "app/frontend.h"
#include "app/input_script.h"
#include "app/state_snapshot.h"
#include "engine/audio/deferred_device_audio.h"
#include "engine/audio/open_audio.h"
#include "engine/log/log.h"
#include "engine/net/http_client.h"
#include "engine/net/in_flight.h"
#include "engine/physics/physics_world.h"
#include "engine/prefs/prefs.h"
#include "engine/render/screen.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/system/random.h"
#include "engine/system/system_language.h"
#include "engine/time/wall_clock.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input.h"
#include "framework/config/app_config.h"
#include "framework/config/config_loader.h"
#include "framework/config/settings.h"
#include "framework/core/application_quit.h"
#include "framework/i18n/language_localization_manager.h"
#include "framework/report/error_report.h"
#include "framework/tracking/kavo_data_tracker.h"
#include "game/effects/audio_manager.h"
#include "game/game_scene.h"
#include "game/game_snapshot.h"
#include "game/screens/pao_ma_deng_manager.h"
#include "phonewheel/i18n/read_json.h"
#include "platform/android/android_bridge.h"
#include "platform/desktop/desktop_host.h"

namespace {

using KavoGames::BuildTools::Config::AppConfig;
using KavoGames::Config::Settings;

// Tries XDG_DATA_HOME, then HOME, then the current folder. A variable that is set but empty counts
// as unset, since it would otherwise give a relative path.
std::filesystem::path default_data_dir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "zubrolo";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "zubrolo";
  return std::filesystem::current_path() / "zubrolo-data";
}

// A folder named in the options is used as it stands, with no "zubrolo" added. The preferences and
// the desktop host both ask here, so they share one folder.
std::filesystem::path data_dir_of(const Options& options) {
  return options.data_dir.empty() ? default_data_dir() : options.data_dir;
}

// Longer than any exchange's own time-out (the configuration's is 10 s), so that only a request
// without one can reach it.
constexpr std::chrono::seconds kExchangeWaitLimit{60};

/// A headless run without --realtime is a pure function of its inputs: its clock and its outside
/// exchanges follow the frames, not the host's time.
bool repeats_exactly(const Options& options) { return options.headless && !options.realtime; }

// Null for runs that follow the system clock. Without --start-time the simulated clock begins at
// the host's present time, so a run that must repeat its dates has to give one.
std::shared_ptr<engine::SimulatedWallClock> simulated_clock_for(const Options& options) {
  if (!repeats_exactly(options)) return nullptr;
  return std::make_shared<engine::SimulatedWallClock>(
      options.start_time.value_or(std::chrono::system_clock::now()));
}

}  // namespace

// The member order carries meaning. `options` comes first because later members are initialised
// from it, and `clock` precedes `scene`, which is constructed from it. Destruction runs in
// reverse, so the scene goes before the audio, the resources and the preferences.
struct App::State {
  Options options;
  engine::Prefs prefs;
  engine::Resources resources;
  std::unique_ptr<engine::Audio> audio;  // outlives the scene's audio sources
  engine::DeferredDeviceAudio* device_to_open = nullptr;  // the windowed audio, until the first frame
  std::shared_ptr<platform::desktop::DesktopHost> host;
  engine::FrameClock clock;
  std::shared_ptr<engine::SimulatedWallClock> wall_clock;  // null: the system clock
  engine::Scene scene{clock};
  InputScript input_script;
  std::unique_ptr<Frontend> frontend;
  std::optional<GameScene> game;
  double next_progress_time = 1.0;

  // The later initialisers read the member `options`, because the parameter has already been moved
  // from.
  explicit State(Options opts)
      : options(std::move(opts)),
        prefs(data_dir_of(options)),
        resources(options.resources),
        wall_clock(simulated_clock_for(options)) {}
};

// Everything that reads the parameter comes before the move into State; from then on the options
// live in `state_`. State sits on the heap, so the preferences pointer installed at the end keeps
// its address.
App::App(Options options) {
  engine::Log::set_main_thread();
  if (!options.log.empty()) static_cast<void>(engine::Log::add_file(options.log));
  if (options.quiet) engine::Log::set_console_threshold(engine::LogType::Warning);
  if (options.seed) engine::Random::seed(*options.seed);
  if (!options.lang.empty()) engine::SystemLanguage::set(options.lang);
  engine::Screen::set_size(options.screen);
  state_ = std::make_unique<State>(std::move(options));
  engine::WallClock::install(state_->wall_clock);
  engine::Prefs::install(&state_->prefs);
}

// The clock is installed for the whole process, so it is taken out again here; a later reader
// would otherwise find a simulated time that no longer advances.
App::~App() { engine::WallClock::install(nullptr); }

// Must run before the frontend and the scene, which rely on the loaders, the settings and the
// host. All the text loaders go through the same resources, so a folder given with --resources
// applies to each of them.
void App::connect_services() {
  State& s = *state_;
  const auto load_text = [&s](std::string_view path) { return s.resources.load_text(path); };
  AppConfig::SetResourceLoader(load_text);
  KavoGames::Config::config_loader::SetTextLoader(load_text);
  PaoMaDengManager::SetResourceLoader(load_text);
  kavo::LanguageLocalizationManager::SetResourceLoader(load_text);
  PhoneWheel::I18::ReadJson::SetResourceLoader(load_text);
  AppConfig::SetPreferenceStore(
      [&s](std::string_view key, std::string_view fallback) { return s.prefs.get_string(key, fallback); },
      [&s](std::string_view key, std::string_view value) { s.prefs.set_string(key, value); });
  Settings::Install(Settings::FromText(s.resources.load_text(Settings::kResourcePath)));
  s.host = platform::desktop::DesktopHost::install({.data_dir = data_dir_of(s.options)});
  // Needs the settings installed above. An empty `caFile` leaves the shared HTTP client
  // unconfigured here.
  if (!Settings::Instance().caFile.empty())
    static_cast<void>(engine::HttpClient::configure_shared({Settings::Instance().caFile}));
  KavoGames::Net::ErrorReport::DoSomething();
  KavoDataTracker::DoSomething();
}

// The windowed branch reads the settings and calls the host on focus changes, so
// connect_services() has to come first. False means that no window could be opened; the reason is
// already printed and run() returns 1.
bool App::open_frontend() {
  State& s = *state_;
  if (s.options.headless) {
    s.frontend = make_headless_frontend(s.options);
    return true;
  }
  const WindowFrontendSettings settings{
      Settings::Instance().fontFile,
      [&s](std::string_view picture) { return s.resources.find_picture(picture); },
      [&s](bool focused) { s.host->application_focus(focused); }};
  WindowFrontendCreation created = make_window_frontend(s.options, settings, s.scene);
  if (!created.frontend) {
    std::cerr << "zubrolo: cannot open a window: " << created.error
              << "\nWith no display, run it with --headless (or set SDL_VIDEODRIVER=offscreen).\n";
    return false;
  }
  s.frontend = std::move(created.frontend);
  return true;
}

void App::assemble_scene() {
  State& s = *state_;
  if (!s.options.input.empty()) s.input_script = InputScript::load(s.options.input);
  // Input first, then the systems that read it; physics before anything else steps after it.
  s.scene.add_hook(engine::FrameStage::Input, [&s] {
    // The script is fed before begin_frame(), so its events for this frame are in place when the
    // frame's input is taken.
    s.input_script.feed(s.clock.frame_count());
    engine::Input::begin_frame();
  });
  static_cast<void>(engine::PhysicsWorld::of(s.scene));
  static_cast<void>(engine::TweenManager::of(s.scene));
  s.scene.create("EventSystem").add_component<engine::EventSystem>();
  s.game.emplace(build_game_scene(s.scene, GameSceneOptions{s.options.autoplay}));
  if (s.options.headless) {
    s.audio = engine::open_audio(game_clip_resolver(s.resources), engine::AudioOutput::Silent);
  } else {
    auto device = std::make_unique<engine::DeferredDeviceAudio>(game_clip_resolver(s.resources));
    // A plain pointer to an object that `s.audio` owns from the next line on; run() uses it to
    // open the device after the first frame.
    s.device_to_open = device.get();
    s.audio = std::move(device);
  }
  connect_game_audio(*s.audio);
}

// One step of the loop: advance the scene, present it, then save a picture if this is the chosen
// frame. The screenshot follows present() so that it shows the frame just drawn.
void App::run_frame() {
  State& s = *state_;
  const double dt = s.frontend->next_frame_seconds();
  s.scene.tick(dt, dt);
  // Set after the tick has moved the frame clock, so code inside a tick reads the wall time
  // reached by the previous frame.
  if (s.wall_clock) s.wall_clock->set_elapsed(s.clock.realtime());
  s.frontend->present(s.scene);
  if (s.options.screenshot_frame && s.clock.frame_count() == *s.options.screenshot_frame)
    static_cast<void>(s.frontend->save_screenshot(s.options.screenshot));
  // Prints about one line per second of game time. The 1e-9 absorbs rounding: sixty steps of 1/60
  // may add up to slightly under 1.0 and must still count as one second. At time 1.0 the next line
  // becomes due at 2.0.
  if (s.frontend->headless() && !s.options.quiet && s.clock.time() + 1e-9 >= s.next_progress_time) {
    s.next_progress_time = std::floor(s.clock.time() + 1e-9) + 1.0;
    std::cerr << "frame " << s.clock.frame_count() << " " << game_progress_text(s.game->playController) << "\n";
  }
  settle_exchanges();
}

// Network answers arrive in host time, so without this wait they could land on a different frame
// in each run. After the limit the run goes on with a warning. Other runs return at once and never
// block a frame here.
void App::settle_exchanges() {
  if (!repeats_exactly(state_->options)) return;
  if (!engine::InFlight::wait_until_idle(kExchangeWaitLimit))
    engine::Log::warning("outside exchanges still under way after " +
                         std::to_string(kExchangeWaitLimit.count()) + " s; this run may not repeat exactly");
}

int App::run() {
  State& s = *state_;
  connect_services();
  if (!open_frontend()) return 1;
  assemble_scene();
  engine::Log::message("zubrolo started: screen " + std::to_string(s.options.screen.x) + "x" +
                       std::to_string(s.options.screen.y) + ", language " + engine::SystemLanguage::get());
  // Requests begun during set-up finish before the first frame.
  settle_exchanges();
  // No frame limit means looping until pump_events() returns false. With --frames 0 no frame runs,
  // but the snapshot and the shutdown still do.
  while (!s.options.frames || s.clock.frame_count() < *s.options.frames) {
    if (!s.frontend->pump_events()) break;
    run_frame();
    // The exchange clears the pointer as it is used, so the device is opened once, after the first
    // frame has been presented.
    if (s.device_to_open) std::exchange(s.device_to_open, nullptr)->open_device();
  }
  int exit_code = 0;
  // Taken while the scene still exists, because the snapshot reads the live game objects. A failed
  // write changes only the exit code; the shutdown below still runs.
  if (!s.options.dump_state.empty()) {
    const SnapshotContributor game = [&s](nlohmann::ordered_json& out) { add_game_snapshot(out, *s.game); };
    if (!write_state_snapshot(s.options.dump_state.string(), make_state_snapshot(s.clock, s.prefs, {game})))
      exit_code = 1;
  }
  // Marked before the scene is cleared, so that code running during the teardown can tell a quit
  // from ordinary destruction.
  kavo::mark_application_quit();
  s.scene.clear();
  // The host thread ends before static destruction begins.
  platform::AndroidBridge::install(nullptr);
  s.host.reset();
  return exit_code;
}
