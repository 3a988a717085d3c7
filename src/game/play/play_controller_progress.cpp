// The play controller's player progression and attribution: the player level with its slider,
// the table themes, and the OPPO conversion check.

#include <map>
#include <string>

#include "engine/log/log.h"
#include "engine/prefs/prefs.h"
#include "engine/render/mesh_renderer.h"
#include "engine/system/random.h"
#include "framework/tracking/data_tracking_manager.h"
#include "framework/utils/oppo_ocpx_plugin.h"
#include "game/play/global_setting.h"
#include "game/play/play_controller.h"

namespace {

// Keeps the player level and the table theme, both stored in the preferences so that they survive
// a restart. Every merge moves the slider one step through handleLevelSlider(), and a full slider
// raises the level and opens the level-up panel. Continuing from that panel draws a new theme with
// changeTableAndBG(), while changeTableAndCameraByCache() brings the stored one back. Both go
// through applyTheme(), where a theme is a number from 1 that stands for one background and four
// consecutive table materials.
constexpr std::size_t kTableSlots = 4;

}  // namespace

void PlayController::readPlayerLevel() {
  const engine::Prefs& prefs = engine::Prefs::current();
  const int stored = prefs.get_int("currentPlayerLevel");
  if (stored < 0) engine::Log::error("PlayController: stored player level " + std::to_string(stored) + " read as 1");
  // Zero becomes level 1 silently; only a negative value is logged as an error.
  currentPlayerLevel = stored > 0 ? stored : 1;
  showPlayerLevel();
  if (levelSlider) levelSlider->set_value(static_cast<float>(prefs.get_int("sliderValue")));
}

void PlayController::showPlayerLevel() const {
  if (playerLevelText) playerLevelText->set_text(std::to_string(currentPlayerLevel));
  if (playerNextLevelText) playerNextLevelText->set_text(std::to_string(currentPlayerLevel + 1));
}

void PlayController::handleLevelSlider() {
  engine::Slider* slider = levelSlider.get();
  if (!slider) {
    engine::Log::error("PlayController.handleLevelSlider: no level slider");
    return;
  }
  engine::Prefs& prefs = engine::Prefs::current();
  slider->set_value(slider->value() + 1.0f);
  // With a maximum of 10, the step from 9 to 10 raises the level and puts the slider back to 0.
  if (slider->value() >= slider->max_value()) {
    currentPlayerLevel += 1;
    // Stored before the panel opens, so quitting while it shows does not lose the level.
    prefs.set_int("currentPlayerLevel", currentPlayerLevel);
    showPlayerLevel();
    slider->set_value(0.0f);
    GlobalSetting::preloadAD();
    showUpgrade(currentPlayerLevel);
    if (auto* tracking = KavoGames::Tracking::DataTrackingManager::Instance())
      tracking->trackEvent("LevelUp",
                           KavoGames::Tracking::TrackParameters{
                               {"level", std::to_string(currentPlayerLevel)},
                               {"score", std::to_string(score)},
                               {"max_score", std::to_string(prefs.get_int("maxScore"))},
                           },
                           std::nullopt);
  }
  // Runs after a possible reset, so a level-up stores 0 and not the full value.
  prefs.set_int("sliderValue", static_cast<int>(slider->value()));
}

void PlayController::changeTableAndCameraByCache() {
  const int stored = engine::Prefs::current().get_int("tableAndCameraMat");
  const int theme = stored > 0 ? stored : 1;
  // A stored theme that cannot be applied falls back to theme 1; when theme 1 itself failed, a
  // second try would be pointless.
  if (!applyTheme(theme) && theme != 1) static_cast<void>(applyTheme(1));
}

void PlayController::changeTableAndBG() {
  // The draw may hit the theme already showing.
  const int theme = engine::Random::int_inclusive(1, static_cast<int>(bgImages.size()));
  static_cast<void>(applyTheme(theme));
  // A level change gives the aim back at its own end: a shot before would bring a second ball.
  if (!levelChanging()) GlobalSetting::isStopOperation = false;
  engine::Prefs::current().set_int("tableAndCameraMat", theme);
}

// Checks materials and background before touching either, so a refused theme leaves the old look
// whole. Theme 2 has index 1: it uses materials 4 to 7 and needs at least 8 materials and 2
// backgrounds.
bool PlayController::applyTheme(int theme) {
  const auto index = static_cast<std::size_t>(theme - 1);
  // The test for theme < 1 stands first because theme 0 would wrap the index to a huge number.
  if (theme < 1 || kTableSlots * (index + 1) > tableMaterials.size() || index >= bgImages.size()) {
    engine::Log::error("PlayController: no table theme " + std::to_string(theme) + " (" +
                       std::to_string(tableMaterials.size()) + " materials, " + std::to_string(bgImages.size()) +
                       " backgrounds)");
    return false;
  }
  if (auto* table = tableMesh ? tableMesh->get_component<engine::MeshRenderer>() : nullptr)
    for (std::size_t slot = 0; slot < kTableSlots; ++slot)
      table->set_material(slot, tableMaterials[kTableSlots * index + slot]);
  if (auto* background = bg ? bg->get_component<engine::MeshRenderer>() : nullptr) {
    // Starts from the material in use so that only the texture changes and its other properties
    // remain.
    engine::Material picture = background->materials().empty() ? engine::Material{} : background->materials()[0];
    picture.texture = bgImages[index];
    background->set_material(0, picture);
  }
  // Reached even when the table or background object is absent: success means that the theme
  // exists.
  currentTheme = theme;
  return true;
}

void PlayController::oppoOcpxVerify(int dataType) { Plugins::Android::OppoOcpxPlugin::VerifyConversion(dataType); }
