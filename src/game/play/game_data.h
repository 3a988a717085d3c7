#pragma once
// The saved game: every ball in play as a record of the preference store's "gameData" text, its
// JSON form, and the checks that turn a stored record back into a ball that can be re-created.

#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// One ball of a saved game. Coordinates that were not numbers when read are NaN.
struct BallData {
  std::vector<double> position;  // world x, y, z
  std::vector<double> scale;     // local scale; written, not used when reading
  std::vector<double> rotation;  // local Euler angles in degrees, 0 .. 360
  std::string num;               // decimal; "0" universal ball, "1" boom ball
  std::string state;             // the ball state's name; written, not used when reading
};

/// Every ball in play, in the play controller's order; the last is the ball that was waiting.
struct GameData {
  std::vector<BallData> balls;
};

/// A text longer than this is not read: a saved game is a few kilobytes.
inline constexpr std::size_t kMaxGameDataTextSize = 1024u * 1024u;
/// A saved game with more balls is not read: the balls to play bound how many can be in play.
inline constexpr std::size_t kMaxGameDataBalls = 100;
/// Saved coordinates beyond this many units from the origin are refused (sizes where floats fail).
inline constexpr double kMaxSavedCoordinate = 1.0e4;
/// Saved angles beyond a turn either way are refused.
inline constexpr double kMaxSavedAngle = 360.0;

/// The JSON text of `data`: {"balls":[{"position":[..],"scale":[..],"rotation":[..],"num":"..","state":".."}]}.
[[nodiscard]] std::string game_data_text(const GameData& data);

/// The saved game in `text`; nullopt with a logged error when the text is not one (not JSON, not an
/// object holding a non-empty "balls" list, too long or too many balls). A record of the wrong form
/// is kept as far as it could be read, for read_saved_ball to refuse.
[[nodiscard]] std::optional<GameData> read_game_data(std::string_view text);

/// A ball record as numbers: what re-creating the ball needs.
struct SavedBall {
  std::int64_t num = 0;
  glm::vec3 position{0.0f};
  glm::vec3 rotation{0.0f};
};

/// A ball record read for re-creation, or the reason it cannot be re-created.
struct SavedBallReading {
  std::optional<SavedBall> ball;
  std::string problem;  // empty when `ball` is set
};

/// Checks `record`: num a decimal power of two, 0 or 1; at least three finite coordinates within
/// kMaxSavedCoordinate and three angles within kMaxSavedAngle (further values are ignored).
[[nodiscard]] SavedBallReading read_saved_ball(const BallData& record);
