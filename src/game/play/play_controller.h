#pragma once
// The play controller: starts the game, keeps the level and its target ball, supplies the next
// ball to shoot, turns a contact of two equal balls into a merge, plays the level change and
// detects that the player has run out of balls; around that it keeps the player level and the
// table theme and runs what the panels offer (restart, resurgence, the special balls). The single
// instance the gameplay reaches.

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/material.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/life.h"
#include "engine/time/sequence.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "framework/tracking/track_parameters.h"
#include "game/ball/ball_state.h"
#include "game/ball/ball_template.h"
#include "game/effects/vibrator.h"

class Ball;
class UIManager;

class PlayController : public engine::Component {
 public:
  /// The live play controller (null before creation and after destruction).
  static inline engine::Ref<PlayController> Instance;

  // ---- Scene references, filled by the scene assembly before the first frame ----

  /// Ball templates by size: entry i is for exponent getMinPower() + i (at least 11).
  std::vector<BallTemplate> balls;
  /// 11 ball materials by colour index (ladder::materialPairOf), worn on both slots of the ball mesh.
  std::vector<engine::Material> Materials;
  /// Every ball object is placed under this node (keeping its world position).
  engine::Ref<engine::GameObject> parent;
  /// Marks where new balls appear.
  engine::Ref<engine::GameObject> birthPlace;
  /// The universal ball (number 0, state UNIVERSAL) and the boom ball (number 1, state BOOM).
  BallTemplate universalBallPrb;
  BallTemplate boomBallPrb;
  /// Slot in which the target ball is shown.
  engine::Ref<engine::GameObject> targetPlace;
  /// Template of the target ball; its world height and local scale are used.
  BallTemplate targetBallPrb;
  /// Shows canPlayBallNum.
  engine::Ref<engine::Text> ballNumText;
  /// The ball-count display; hidden while the winning ball flies to the target.
  engine::Ref<engine::GameObject> canPlayBallObj;
  /// Show the score and the best score.
  engine::Ref<engine::Text> scoreText;
  engine::Ref<engine::Text> maxScoreText;
  /// The table, shaken at a level change.
  engine::Ref<engine::GameObject> tableTransform;
  /// Positions of the two win effects.
  engine::Ref<engine::GameObject> winLeft;
  engine::Ref<engine::GameObject> winRight;
  /// Show currentPlayerLevel and currentPlayerLevel + 1 beside the slider.
  engine::Ref<engine::Text> playerLevelText;
  engine::Ref<engine::Text> playerNextLevelText;
  /// Merges toward the next player level; its maximum is the merges per player level.
  engine::Ref<engine::Slider> levelSlider;
  /// The level-up panel, with a PanelAnimation holding "LevelAnimation1" and "LevelHide".
  engine::Ref<engine::GameObject> levelPanel;
  /// The new player level and the score, on the level-up panel.
  engine::Ref<engine::Text> levelDataText;
  engine::Ref<engine::Text> levelScoreText;
  /// The rectangle (a widget under a canvas) the native ad is placed over, and the ad's frame.
  engine::Ref<engine::GameObject> nativeImage;
  engine::Ref<engine::GameObject> nativeAd;
  /// The labelled test card in the native ad's frame, shown while the debug ad network is in use.
  engine::Ref<engine::GameObject> testAdCard;
  /// The table, with a mesh renderer of four material slots.
  engine::Ref<engine::GameObject> tableMesh;
  /// Four materials per theme: theme a (from 1) uses entries 4a-4 .. 4a-1.
  std::vector<engine::Material> tableMaterials;
  /// Background picture per theme: theme a uses entry a-1.
  std::vector<std::string> bgImages;
  /// The background: its mesh renderer's material shows the picture.
  engine::Ref<engine::GameObject> bg;

  // ---- Game state ----

  int level = 1;
  std::int64_t currentTargetNum = 64;
  /// The target ball now shown.
  engine::Ref<engine::GameObject> targetBall;
  /// The ball waiting at the birth place to be shot (read and cleared by aiming).
  engine::Ref<engine::GameObject> currentBall;
  /// Every ball in play in the order of creation, the waiting and special balls included.
  std::vector<Ball*> allBalls;
  /// The balls a fresh game, a restart and a resurgence give to play.
  static constexpr int kFullBallSupply = 30;
  int canPlayBallNum = kFullBallSupply;
  int score = 0;
  /// Merges since the last red-packet check (not stored).
  int mergeCount = 0;
  /// Surviving balls of the merges since the player last started to aim.
  std::vector<engine::Ref<engine::GameObject>> comboBalls;
  /// Size of comboBalls when a combo was last announced.
  int oldComboNum = 0;
  int totalShootNum = 0;
  int currentLevelShootCount = 0;
  int showRewardCount = 0;
  /// Player level, from 1; never reset.
  int currentPlayerLevel = 1;
  /// The table theme applied last, from 1.
  int currentTheme = 1;
  /// Reduced number -> colour pair for numbers above 2048; filled on the first frame.
  std::map<std::int32_t, std::int32_t> ballAndMaterial;

  // ---- Ladder ----

  /// max(1, level - 5): the smallest exponent that may stay on the table.
  [[nodiscard]] int getMinPower() const;
  /// Template index of `num` in this level's window.
  [[nodiscard]] int getCurrentNumIndex(std::int64_t num) const;
  /// The two materials of `num` (slots 0 and 1).
  [[nodiscard]] std::vector<engine::Material> getMaterialByNum(std::int64_t num) const;
  /// "64", "4K", "2Q", ...; nothing from 2^60 on.
  [[nodiscard]] std::optional<std::string> getNumToText(std::int64_t num) const;
  /// Fills ballAndMaterial with its ten fixed entries.
  void initBallAndMaterial();
  /// A new ball to shoot under `parent`, not yet in allBalls; nullptr when its template is missing.
  engine::GameObject* getRandomBallByProb();

  // ---- Play ----

  /// Removes `ball` from allBalls (a ball's destruction calls it).
  void RemoveBall(const Ball& ball);
  /// The merge: `passive` survives with `newNum` (twice its number).
  void updatePassiveObj(engine::GameObject& passive, std::int64_t newNum);
  /// Creates the next ball to shoot 1.0 s from now, turned by `yAngle` degrees.
  void generateFirstBall(float yAngle);
  /// The game-over: milestone, fail sound, lose panel.
  void loseGame();
  /// The end sequence of a built target is running.
  [[nodiscard]] bool levelChanging() const;
  /// Removes every ball below the level's window, giving one ball back each.
  void checkBalls();
  /// Gives every ball the size and height of its template in the current window.
  void updateAllBallsSize();
  /// A 100 ms vibration, dropped when asked less than 0.2 s of game time after the last one.
  void vibrate();
  /// Replaces the device vibrator (the desktop one logs).
  void setVibrator(std::unique_ptr<Vibrator> device);

  // ---- Saved game, player level and themes, attribution ----

  /// Writes the balls in play as the saved game.
  void cacheGameData();
  /// Re-creates the balls of the saved game.
  void restoreGameData();
  /// Creates one ball of a saved game record (`state` is not used); nullptr when it has no template.
  engine::GameObject* getBallByNum(std::int64_t num, const std::string& state, glm::vec3 pos, glm::vec3 rotation);
  /// One merge towards the next player level; a full slider raises the level and opens its panel.
  void handleLevelSlider();
  /// Reads the player level (0 or absent reads as 1) and the slider, and shows them.
  void readPlayerLevel();
  /// Applies the stored table theme (0 or absent reads as 1).
  void changeTableAndCameraByCache();
  /// Applies a theme drawn at random and stores it.
  void changeTableAndBG();
  /// Sets the table's materials and the background of theme `theme` (from 1); false (logged) when there is no such theme.
  bool applyTheme(int theme);
  /// Opens the level-up panel for `forLevel` with its native ad.
  void showUpgrade(int forLevel);

  // ---- Buttons of the panels ----

  /// Level-up panel: a new theme, the panel hides, the native ad goes.
  void continueGame();
  /// Lose and stop panels: a new game at level 1, keeping player level, theme and totals.
  void restartGame();
  /// Lose panel: after a rewarded video, the same level again on a cleared table with 30 balls.
  void resurgence();
  /// What resurgence does once its video has been watched.
  void ResurgenceHandler();
  /// Stop panel: hides it.
  void continueGameInStop();
  /// After a rewarded video, a universal ball replaces the ball to shoot.
  void generateUniversalBall();
  /// After a rewarded video, a boom ball replaces the ball to shoot.
  void generateBoomBall();
  /// Reports an attribution event of `dataType` for the oppo channel.
  void oppoOcpxVerify(int dataType);

 protected:
  void awake() override;
  void start() override;
  void update() override;
  void on_destroy() override;

 private:
  engine::Sequence _generateTargetBall(int forLevel);
  engine::Sequence _generateFirstBall(float yAngle);
  engine::Sequence _playEndAnimation(engine::Ref<engine::GameObject> passiveBall);
  engine::Sequence _playMergeBallAnim(engine::Ref<Ball> passive);
  engine::Sequence tableMoveAnim();
  engine::Sequence _generateUniversalBall();
  engine::Sequence _generateBoomBall();
  engine::Sequence _generateSpecialBall(BallTemplate prefab, std::int64_t num, BallState state);
  engine::Sequence waitForLevelChange(std::function<void()> then);

  /// The template at `index` of balls; nullptr with a logged error when there is none.
  [[nodiscard]] const BallTemplate* templateAt(int index) const;
  /// A ball object of `prefab` at the scene root, at the template's world position, scale and mass.
  engine::GameObject* instantiateBall(const BallTemplate& prefab);
  /// Height and local scale of `prefab`, keeping the ball's x and z.
  static void applyTemplateSize(engine::GameObject& ball, const BallTemplate& prefab);
  static void setMaterials(engine::GameObject& ball, const std::vector<engine::Material>& materials);
  [[nodiscard]] static glm::vec3 worldPositionOf(const engine::Ref<engine::GameObject>& object);

  void readFirstFrameState();
  void showPlayerLevel() const;
  /// Runs `step` now, or once the level change under way has ended (it would undo the step).
  void afterLevelChange(std::function<void()> step);
  /// Stops what runs on the controller and starts the destruction of every ball in play, the
  /// ones still growing included.
  void clearTable();
  /// Starts the destruction of every ball in the target slot, a growing one included.
  void removeTargetBalls();
  /// Where the target ball shows (or grows) in its slot.
  [[nodiscard]] glm::vec3 targetSlotPosition() const;
  /// Stops a ball on its way to the birth place, leaving the table as it lies.
  void stopComingBall();
  /// The special balls once their video has been watched.
  void startUniversalBall();
  void startBoomBall();
  /// Pops `panel` out through `hide` when it shows.
  void hidePanel(const engine::Ref<engine::GameObject>& panel, void (UIManager::*hide)());
  void checkCombo();
  void targetBuilt(engine::GameObject& passive);
  void removeWaitingBall();
  void showBallNum() const;
  void showScore() const;
  /// The parameters of the level events, with "level" = `levelParameter`.
  [[nodiscard]] KavoGames::Tracking::TrackParameters progressParameters(int levelParameter) const;

  std::unique_ptr<Vibrator> vibrator_ = std::make_unique<LogVibrator>();
  std::optional<double> lastVibrateTime_;
  /// The level-up panel is hiding: its continue button does nothing more.
  bool levelPanelHiding_ = false;
  /// The end sequence of the last built target, and its winning ball while it flies to the
  /// slot (no longer a ball in play: the saved game leaves it out).
  engine::SequenceId endSequence_ = 0;
  engine::Ref<engine::GameObject> flyingBall_;
};
