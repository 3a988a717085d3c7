#pragma once
// The lucky-wheel records as the storage seam hands them to the wheel's endpoints. A wheel player
// is a red-packet player (the same id); counts fit the game's 32-bit fields.

#include <cstdint>
#include <string>
#include <vector>

namespace server {

/// Who asks, and the day it is: a new day gives the day's draws and starts the tasks again.
struct WheelCaller {
  /// The red-packet player's id.
  std::int64_t player = 0;
  /// Days since 1970 in the operator's time zone.
  std::int64_t day = 0;
  std::int32_t free_draws_per_day = 0;
  std::int32_t paid_draws_per_day = 0;
  std::int64_t now_ms = 0;
};

/// A task's state as the game numbers it.
enum class TaskState : std::int32_t { InProgress = 0, Claimable = 1, Claimed = 2 };

struct WheelCounts {
  std::int32_t free_draws = 0;
  std::int32_t paid_draws = 0;
  std::int32_t fragments = 0;
};

/// A task's progress today; a task not yet reported today is 0 and in progress.
struct WheelTaskProgress {
  std::int32_t task_id = 0;
  std::int32_t finish = 0;
  TaskState state = TaskState::InProgress;
};

struct WheelState {
  WheelCounts counts;
  /// Sign-ins ever, today's included.
  std::int64_t signs = 0;
  bool signed_today = false;
  /// The tasks reported today, by id.
  std::vector<WheelTaskProgress> tasks;
};

/// A free draw takes a free chance, a paid one a chance paid for with a video.
enum class DrawKind { Free, Paid };

struct WheelDrawOutcome {
  /// False when no chance of the kind was left: nothing changed.
  bool drawn = false;
  WheelCounts counts;
};

struct WheelSignOutcome {
  /// False when the player had signed in today already: nothing changed.
  bool signed_now = false;
  std::int64_t signs = 0;
  WheelCounts counts;
};

struct WheelClaimOutcome {
  /// False when the task was not claimable: nothing changed.
  bool claimed = false;
  WheelCounts counts;
};

struct ExchangeRequest {
  /// What the phone costs; taken from the player's fragments.
  std::int32_t fragments = 0;
  std::string address;
  std::string phone;
  std::string name;
};

enum class ExchangeOutcome { Accepted, TooFewFragments, AlreadyAsked };

/// One exchange as stored for the operator.
struct StoredExchange {
  std::int64_t player = 0;
  std::int32_t fragments = 0;
  std::string address;
  std::string phone;
  std::string name;
  std::int64_t created_ms = 0;
};

}  // namespace server
