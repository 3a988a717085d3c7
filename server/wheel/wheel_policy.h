#pragma once
// The operator's lucky-wheel policy: the prize, the slots with their weights and fragments, the
// day's draws, the two tasks, the sign-in days and the time zone whose midnight starts a day. It is
// the "wheel" object of the --policy file.

#include <cstdint>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

namespace server {

struct WheelSlot {
  /// Fragments a draw that lands here gives; 0 only for the no-prize slot.
  std::int32_t fragments = 0;
  /// Relative odds of landing here; 0 never lands.
  std::int32_t weight = 0;
  /// The game's `bonusNum`: not 0 shows the slot's bonus picture.
  double bonus = 0.0;
};

struct WheelTask {
  /// The count (videos watched, red packets opened) that completes the task in a day.
  std::int32_t goal = 3;
  /// Free draws its reward gives.
  std::int32_t free_draws = 1;
};

/// The slot the game shows as "no prize": the 8th.
inline constexpr std::size_t kNoPrizeSlot = 7;

struct WheelPolicy {
  /// Minutes east of UTC of the operator's time zone (480: China).
  std::int32_t utc_offset_minutes = 480;
  std::string phone_model = "Zubrolo Z1";
  /// Fragments that the phone costs; the game counts 100 or less as 100.
  std::int32_t fragments_for_phone = 300;
  std::int32_t free_draws_per_day = 3;
  /// Draws a player may pay for with a rewarded video each day.
  std::int32_t paid_draws_per_day = 5;
  std::vector<WheelSlot> slots = {{1, 30, 0.0}, {2, 25, 0.0}, {3, 15, 0.0}, {5, 10, 0.0},
                                  {10, 5, 0.0}, {20, 3, 1.0}, {50, 1, 1.0}, {0, 11, 0.0}};
  /// Task 1: rewarded videos watched. Task 2: red packets opened.
  WheelTask video_task;
  WheelTask red_packet_task;
  /// Fragments of each sign-in day, one a day; after the last the cycle starts again.
  std::vector<std::int32_t> sign_fragments = {5, 5, 10, 10, 15, 20, 30};
};

/// The task of `task_id` (1 videos, 2 red packets); null for any other id.
[[nodiscard]] const WheelTask* task_of(const WheelPolicy& policy, std::int32_t task_id);

/// The policy under the key "wheel" of the policy text (keys absent keep their defaults), or why
/// it cannot be used.
[[nodiscard]] std::variant<WheelPolicy, std::string> parse_wheel_policy(const std::string& text);
/// The wheel's policy in the policy file `file`, or why it cannot be used.
[[nodiscard]] std::variant<WheelPolicy, std::string> load_wheel_policy(const std::filesystem::path& file);

}  // namespace server
