#include "app/busy_table.h"

#include <string>

#include "engine/prefs/prefs.h"
#include "game/play/game_data.h"

namespace bench {
namespace {

constexpr int kColumns = 6;
constexpr double kSpacing = 0.95;      // table units between ball centres
constexpr double kFirstRowZ = -3.5;    // clear of where new balls appear
constexpr int kNumberKinds = 7;        // 2 .. 128
constexpr int kFullSupplyMarker = 40;  // a stored count this high restores the full supply

BallData ball_at(int index) {
  const int column = index % kColumns;
  const int row = index / kColumns;
  BallData ball;
  ball.position = {(column - (kColumns - 1) * 0.5) * kSpacing, 0.5, kFirstRowZ + row * kSpacing};
  ball.scale = {1.0, 1.0, 1.0};
  ball.rotation = {0.0, 0.0, 0.0};
  ball.num = std::to_string(2 << ((column + row) % kNumberKinds));
  ball.state = "MOVE";
  return ball;
}

}  // namespace

void write_busy_table(const std::filesystem::path& data_dir, int balls) {
  GameData data;
  // The last record is the ball that was waiting to be shot; the game replaces it.
  for (int i = 0; i <= balls; ++i) data.balls.push_back(ball_at(i));
  std::filesystem::create_directories(data_dir);
  engine::Prefs prefs(data_dir);
  prefs.set_string("gameData", game_data_text(data));
  prefs.set_int("canPlayBallNum", kFullSupplyMarker);
}

}  // namespace bench
