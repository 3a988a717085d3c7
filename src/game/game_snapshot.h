#pragma once
// The game's part of the `--dump-state` snapshot and of the headless progress line.

#include <nlohmann/json.hpp>
#include <string>

struct GameScene;
class PlayController;

/// Adds "level", "currentTargetNum", "canPlayBallNum", "score", "isLose", "isAchievement",
/// "isStopOperation", "mergeCount", "balls" (num, state name, position of every ball in play, in
/// order), "panels" (which of the lose, stop, level-up and privacy panels are shown),
/// "currentPlayerLevel", "sliderValue" and "sliderMax" (merges toward the next player level and
/// how many it takes), "theme" (the table theme shown, from 1), "redpacket" (redPacketSnapshot)
/// and "wheel" (wheelSnapshot).
void add_game_snapshot(nlohmann::ordered_json& out, const GameScene& game);

/// "level 1 target 64 balls 27 score 3 redPacketMerges 1": the game's part of a headless progress
/// line; the last figure is `mergeCount`, the merges since the last red-packet check.
[[nodiscard]] std::string game_progress_text(const PlayController& controller);
