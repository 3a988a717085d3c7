// The saved game as the preference store hands it back: the text, then every ball record checked
// for re-creation, as restoring a game does.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "engine/log/log.h"
#include "game/play/game_data.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::set_console(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<GameData> game = read_game_data(text);
  if (!game) return 0;
  for (const BallData& record : game->balls) {
    const SavedBallReading reading = read_saved_ball(record);
    if (reading.ball.has_value() == !reading.problem.empty()) std::abort();
  }
  // The game saves what it restored: the text it writes must read back as the same number of balls.
  const std::optional<GameData> again = read_game_data(game_data_text(*game));
  if (!again || again->balls.size() != game->balls.size()) std::abort();
  return 0;
}
