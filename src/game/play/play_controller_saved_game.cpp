// The play controller's saved game: the balls in play written with each new ball to shoot, and
// re-created where they lay on the next first frame. Bad records are skipped with a logged error.

#include <fmt/format.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/prefs.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene/scene.h"
#include "game/ball/ball.h"
#include "game/ball/ball_ladder.h"
#include "game/play/game_data.h"
#include "game/play/play_controller.h"
#include "game/play/table_area.h"
#include "game/screens/text_manager.h"

namespace {

// A stored count at or above this (many merges) restores a full supply instead.
constexpr int kStoredCountLimit = 31;

std::vector<double> widened(glm::vec3 v) {
  return {static_cast<double>(v.x), static_cast<double>(v.y), static_cast<double>(v.z)};
}

// Position is taken in world space, scale and angles in local space. The number is stored as
// decimal text and the state by name, so all fields of a record are text or lists of doubles.
BallData ball_data_of(const Ball& ball) {
  const engine::Transform& transform = ball.transform();
  return BallData{widened(transform.position()), widened(transform.local_scale()),
                  widened(transform.local_euler_angles()), std::to_string(ball.num),
                  std::string(ballStateName(ball.state))};
}

// Why `ball` cannot lie on this table at this level; nothing when it can.
std::optional<std::string> misplacement(const PlayController& controller, const SavedBall& ball,
                                        const std::optional<TableArea>& table) {
  // Only ordinary numbers depend on the level, through their index into the templates; other
  // numbers go straight to the position check. The sign is tested before the cast, since a
  // negative index would turn into a huge unsigned one.
  if (ladder::isOrdinaryNumber(ball.num)) {
    const int index = controller.getCurrentNumIndex(ball.num);
    if (index < 0 || static_cast<std::size_t>(index) >= controller.balls.size())
      return fmt::format("{} has no ball template at level {}", ball.num, controller.level);
  }
  // Without a closed table area there is nothing to measure against, and the position is accepted
  // as it is.
  if (table && !table->contains(ball.position))
    return fmt::format("position ({}, {}, {}) is outside the table", ball.position.x, ball.position.y,
                       ball.position.z);
  return std::nullopt;
}

// Re-creates the ball of `record`; the reason when it is skipped.
std::optional<std::string> restore_ball(PlayController& controller, const BallData& record,
                                        const std::optional<TableArea>& table) {
  // Three steps can refuse a record: reading it, placing it and creating the ball. The first that
  // fails gives the reason, and an empty result means the ball is on the table.
  const SavedBallReading reading = read_saved_ball(record);
  if (!reading.ball) return reading.problem;
  const SavedBall& ball = *reading.ball;
  if (auto problem = misplacement(controller, ball, table)) return problem;
  if (!controller.getBallByNum(ball.num, record.state, ball.position, ball.rotation))
    return "the ball could not be created";
  return std::nullopt;
}

}  // namespace

// The ball in flight is left out, so five balls with one flying give four records. Order matters:
// restoreGameData drops the last record as the waiting ball, so that ball has to be the last one
// written.
void PlayController::cacheGameData() {
  GameData data;
  for (const Ball* ball : allBalls)
    if (&ball->game_object() != flyingBall_.get()) data.balls.push_back(ball_data_of(*ball));
  engine::Prefs& prefs = engine::Prefs::current();
  prefs.set_string("gameData", game_data_text(data));
  prefs.set_int("canPlayBallNum", canPlayBallNum);
}

// Unreadable data leaves the table as it is and gives a full supply. The loop compares i + 1 with
// the size because size() - 1 would wrap around on an empty list; with one record it restores
// nothing.
void PlayController::restoreGameData() {
  const engine::Prefs& prefs = engine::Prefs::current();
  const std::optional<GameData> data = read_game_data(prefs.get_string("gameData"));
  if (!data) {
    canPlayBallNum = kFullBallSupply;
    showBallNum();
    return;
  }
  const std::optional<TableArea> table = tableTransform ? table_area_of(*tableTransform) : std::nullopt;
  // The last record is the ball that was waiting: a fresh ball to shoot replaces it.
  for (std::size_t i = 0; i + 1 < data->balls.size(); ++i)
    if (const auto problem = restore_ball(*this, data->balls[i], table))
      engine::Log::error(fmt::format("Saved game: ball {} skipped: {}", i, *problem));
  const int records = static_cast<int>(data->balls.size());
  // The stored count only picks the branch; the new count comes from the number of records, with
  // skipped ones and the waiting ball included. A stored 12 with 6 records gives 31 - 6 = 25,
  // while a stored 31 gives the full supply.
  canPlayBallNum =
      prefs.get_int("canPlayBallNum") < kStoredCountLimit ? kStoredCountLimit - records : kFullBallSupply;
  showBallNum();
}

// Returns null when no ball could be made, and then allBalls is unchanged. The state text is
// ignored: number 1 gives BOOM, 0 gives UNIVERSAL and the rest MOVE.
engine::GameObject* PlayController::getBallByNum(std::int64_t num, const std::string&, glm::vec3 pos,
                                                 glm::vec3 rotation) {
  const bool special = num == 0 || num == 1;
  if (!special && !ladder::isOrdinaryNumber(num)) {
    engine::Log::error(fmt::format("PlayController: {} is not a ball number", num));
    return nullptr;
  }
  // The two special numbers have templates of their own; the others are looked up by their index
  // at the current level, and a null template ends in a null return below.
  const BallTemplate* prefab = num == 1   ? &boomBallPrb
                               : num == 0 ? &universalBallPrb
                                          : templateAt(getCurrentNumIndex(num));
  engine::GameObject* object = prefab ? instantiateBall(*prefab) : nullptr;
  if (!object) return nullptr;
  Ball* ball = object->get_component<Ball>();
  if (!ball) {
    engine::Log::error("PlayController: ball template " + prefab->name + " without a Ball");
    // The object is already in the scene, so it is destroyed before giving up; otherwise a body
    // without a Ball would stay on the table.
    scene().destroy(*object);
    return nullptr;
  }
  ball->num = num;
  ball->state = num == 1 ? BallState::BOOM : num == 0 ? BallState::UNIVERSAL : BallState::MOVE;
  ball->canCompound = true;
  if (!special) setMaterials(*object, getMaterialByNum(num));
  engine::Transform& transform = object->transform();
  transform.set_parent(parent ? &parent->transform() : nullptr, true);
  // A world position, set after the parent. A saved (1.2, 0.9, -3) keeps 1.2 and -3, while 0.9
  // gives way to the template's height.
  transform.set_position(glm::vec3(pos.x, prefab->worldHeight(), pos.z));  // the height is the size's
  if (auto* body = object->get_component<engine::Rigidbody>()) body->set_freeze(engine::Freeze::PositionY);
  if (auto* trail = object->get_component<engine::TrailRenderer>()) trail->set_enabled(false);
  transform.set_local_rotation(transform.local_rotation() * engine::quat_from_euler(rotation));
  if (TextManager* labels = TextManager::Instance.get(); labels && !special) labels->generateText(num, *object);
  // Added only once the ball is complete, and at the end, so restored balls keep the order of
  // their records.
  allBalls.push_back(ball);
  return object;
}
