#pragma once
// The game scene assembled in code: the table with its walls, the balls' templates, the birth
// place and the muzzle, the target slot, the cameras, the game screen's texts and panels, and the
// managers of the game with their scene references filled in before the first frame.

#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/life.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "game/ball/ball_template.h"

class AutoplayBot;
class BirthPlaceController;
class MoveManager;
class PlayController;
class UIManager;

/// Layer of the playing surface: the only layer the pointer ray looks for.
inline constexpr int kTableLayer = 8;
/// Layer of every ball.
inline constexpr int kBallLayer = 9;

struct GameSceneOptions {
  /// Adds the built-in bot that aims and shoots.
  bool autoplay = false;
};

/// The main objects of an assembled game scene; all of them live as long as the scene.
struct GameScene {
  PlayController& playController;
  MoveManager& moveManager;
  UIManager& uiManager;
  BirthPlaceController& birthPlace;
  engine::Camera& mainCamera;
  engine::Camera& uiCamera;
  engine::Canvas& canvas;
  engine::GameObject& table;
  /// The level-up panel (hidden until the player level rises).
  engine::GameObject& levelPanel;
  /// The bot, when asked for.
  AutoplayBot* autoplay = nullptr;
};

/// The ordinary ball templates, smallest first: size, height and mass grow with the index.
[[nodiscard]] std::vector<BallTemplate> ball_templates();

/// Builds the game in `scene` (whose screen size is already set) and returns its main objects.
GameScene build_game_scene(engine::Scene& scene, const GameSceneOptions& options = {});
