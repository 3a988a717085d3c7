/*
 * Turns the balls in play into JSON text and reads them back in two stages. The first stage parses
 * the whole text and gives up only when the text as a whole is unusable; a malformed ball record
 * passes through with empty or NaN fields. The second stage takes one such record and yields
 * either the numbers to re-create a ball or a sentence saying why not, so a caller can drop one
 * ball and keep the rest. No state is kept between calls, and the preference store is left to the
 * caller.
 */
#include "game/play/game_data.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/log/log.h"
#include "game/ball/ball_ladder.h"

namespace {

constexpr std::size_t kCoordinateCount = 3;
// Enough of a bad text in the log to recognise it.
constexpr std::size_t kQuotedTextLength = 120;

nlohmann::ordered_json numbers(const std::vector<double>& values) {
  // Made an array explicitly, because a default JSON value is null and an empty vector must be
  // written as [].
  nlohmann::ordered_json array = nlohmann::ordered_json::array();
  // The library writes NaN and infinity as null, which read_numbers turns into NaN again on the
  // way back.
  for (const double value : values) array.push_back(value);
  return array;
}

// A value that is not a number reads as NaN, so that the record's check names it.
std::vector<double> read_numbers(const nlohmann::json& record, const char* key) {
  std::vector<double> values;
  const auto found = record.find(key);
  // A missing key and a value of another type both give an empty list, which read_vector refuses
  // later as having 0 numbers.
  if (found == record.end() || !found->is_array()) return values;
  for (const nlohmann::json& item : *found)
    values.push_back(item.is_number() ? item.get<double>() : std::numeric_limits<double>::quiet_NaN());
  return values;
}

std::string read_text(const nlohmann::json& record, const char* key) {
  const auto found = record.find(key);
  return found != record.end() && found->is_string() ? found->get<std::string>() : std::string();
}

BallData read_ball_data(const nlohmann::json& record) {
  // An entry such as a bare 5 still yields a BallData, with every field empty; its empty num makes
  // read_saved_ball refuse it.
  if (!record.is_object()) return {};
  return BallData{read_numbers(record, "position"), read_numbers(record, "scale"),
                  read_numbers(record, "rotation"), read_text(record, "num"), read_text(record, "state")};
}

std::string quote_text(std::string_view text) {
  // A text of 120 bytes is quoted whole; one of 121 shows its first 120 bytes and its full length.
  if (text.size() <= kQuotedTextLength) return fmt::format("\"{}\"", text);
  return fmt::format("\"{}...\" ({} bytes)", text.substr(0, kQuotedTextLength), text.size());
}

void log_unreadable(std::string_view text, std::string_view reason) {
  engine::Log::error(fmt::format("Saved game unreadable, starting a fresh table: {}; the text was {}", reason,
                                 quote_text(text)));
}

std::optional<std::int64_t> read_num(const std::string& text) {
  std::int64_t num = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, num);
  // The whole text must be the number: "64 " and "6.4" stop before the end and are refused, and a
  // value too large for 64 bits comes back as an error.
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  // 0 and 1 are let through by name because they mark the two special balls; other values must
  // pass the ladder's own test.
  if (num != 0 && num != 1 && !ladder::isOrdinaryNumber(num)) return std::nullopt;
  return num;
}

// The first three values as floats, or the reason they are not usable.
std::optional<glm::vec3> read_vector(const std::vector<double>& values, double limit, std::string& problem,
                                     std::string_view name) {
  if (values.size() < kCoordinateCount) {
    problem = fmt::format("{} has {} numbers, needs {}", name, values.size(), kCoordinateCount);
    return std::nullopt;
  }
  glm::vec3 vector{0.0f};
  for (std::size_t i = 0; i < kCoordinateCount; ++i) {
    const double value = values[i];
    // The finite test is needed beside the limit, since NaN compares false with everything and
    // would pass the range check alone. The limit itself is accepted: with 360, both 360 and -360
    // pass.
    if (!std::isfinite(value) || std::fabs(value) > limit) {
      problem = fmt::format("{} holds {}, not a number within ±{}", name, value, limit);
      return std::nullopt;
    }
    vector[static_cast<glm::length_t>(i)] = static_cast<float>(value);
  }
  return vector;
}

}  // namespace

std::string game_data_text(const GameData& data) {
  nlohmann::ordered_json balls = nlohmann::ordered_json::array();
  for (const BallData& ball : data.balls) {
    // ordered_json keeps insertion order, so the order of these assignments is the key order in
    // the text.
    nlohmann::ordered_json record;
    record["position"] = numbers(ball.position);
    record["scale"] = numbers(ball.scale);
    record["rotation"] = numbers(ball.rotation);
    record["num"] = ball.num;
    record["state"] = ball.state;
    balls.push_back(std::move(record));
  }
  nlohmann::ordered_json root;
  root["balls"] = std::move(balls);
  // -1 writes everything on one line. The replace handler swaps invalid UTF-8 for a replacement
  // character, where the default handler would throw and no text would be produced.
  return root.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::optional<GameData> read_game_data(std::string_view text) {
  // Checked before parsing, so an oversized text costs no parse; a text of exactly the limit is
  // still read.
  if (text.size() > kMaxGameDataTextSize) {
    log_unreadable(text, fmt::format("longer than {} bytes", kMaxGameDataTextSize));
    return std::nullopt;
  }
  nlohmann::json root;
  try {
    root = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    log_unreadable(text, fmt::format("not JSON ({})", e.what()));
    return std::nullopt;
  }
  // find is asked only of an object. Any other root gets the end iterator, and the test below asks
  // is_object first so that this iterator is not dereferenced.
  const auto balls = root.is_object() ? root.find("balls") : root.end();
  if (!root.is_object() || balls == root.end() || !balls->is_array()) {
    log_unreadable(text, "not an object with a \"balls\" list");
    return std::nullopt;
  }
  if (balls->empty() || balls->size() > kMaxGameDataBalls) {
    log_unreadable(text, fmt::format("{} balls, not 1 to {}", balls->size(), kMaxGameDataBalls));
    return std::nullopt;
  }
  GameData data;
  for (const nlohmann::json& record : *balls) data.balls.push_back(read_ball_data(record));
  return data;
}

// Checks num, position and rotation in that order and stops at the first failure, so problem names
// a single cause and ball stays empty. Scale and state are not looked at, so a record with a bad
// scale can still be accepted.
SavedBallReading read_saved_ball(const BallData& record) {
  SavedBallReading reading;
  const std::optional<std::int64_t> num = read_num(record.num);
  if (!num) {
    reading.problem = fmt::format("num {} is not 0, 1 or a power of two in decimal", quote_text(record.num));
    return reading;
  }
  const auto position = read_vector(record.position, kMaxSavedCoordinate, reading.problem, "position");
  if (!position) return reading;
  const auto rotation = read_vector(record.rotation, kMaxSavedAngle, reading.problem, "rotation");
  if (!rotation) return reading;
  reading.ball = SavedBall{*num, *position, *rotation};
  return reading;
}
