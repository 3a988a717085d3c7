#pragma once
// The game screen's controls and panels built in code: the stop, sound, music and special-ball
// buttons (which call the play controller), the red-packet corner, the marquee, the aiming hand,
// the lose, stop and level-up panels (with its animations and the native ad's place),
// the privacy prompt, and the tips canvas with the toast and the bubble. Everything is anchored to
// the canvas edges so that it stays on screen from 4:3 tablets to tall phones.

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"

class UIManager;

/// The objects the snapshot and the scene's users read.
struct GamePanels {
  engine::GameObject* lose = nullptr;
  engine::GameObject* stop = nullptr;
  engine::GameObject* level = nullptr;
  engine::GameObject* privacy = nullptr;
  engine::GameObject* guide = nullptr;
  /// The band below the score line with the stop button and the red-packet corner.
  engine::GameObject* topBand = nullptr;
  /// The level-up panel's level and score, the native ad's frame and the rectangle it fills.
  engine::Text* levelData = nullptr;
  engine::Text* levelScore = nullptr;
  engine::GameObject* nativeAd = nullptr;
  engine::GameObject* nativeImage = nullptr;
  /// The test card in the native ad's frame, shown where no ad network draws the ad.
  engine::GameObject* testAdCard = nullptr;
};

/// Builds the controls and panels on `canvas` and fills in `ui`'s references.
GamePanels build_game_panels(engine::Scene& scene, engine::GameObject& canvas, UIManager& ui);

/// Builds the marquee on `canvas` with its PaoMaDengManager.
void build_marquee(engine::Scene& scene, engine::GameObject& canvas);

/// Builds the canvas above everything else with the toast (TipsManager) and the bubble (kavo::BubbleManager).
void build_tips_canvas(engine::Scene& scene);
