/*
 * Turns the operator's policy and one player's stored state into the JSON objects the game client
 * reads. info_list_reply builds the whole start-up record with the help of the slot, task and
 * sign-in helpers, while the other replies carry the outcome of a single action. Nothing here
 * changes or stores a count, so a reply shows the player's state as it was when the caller passed
 * it in. The ordered JSON type keeps the keys in the order in which they are assigned.
 */
#include "server/wheel/wheel_replies.h"

#include <algorithm>
#include <array>

namespace server {
namespace {

using nlohmann::ordered_json;

// The task's reward is free draws (the game's `rewardType` is not read).
constexpr std::int32_t kRewardFreeDraws = 1;
// The game looks a task's title picture up by this name.
constexpr std::array<const char*, 2> kTaskIcons = {"TaskVideo", "TaskRedPacket"};

// The enumerator's own value goes out to the game, so renumbering TaskState changes the reply
// format as well as the storage side.
std::int32_t state_number(TaskState state) { return static_cast<std::int32_t>(state); }

// A player has no record for a task until some progress is stored, so a missing one reads as count
// 0, still in progress. The result is a copy, which lets the made-up record be returned like a
// stored one.
WheelTaskProgress progress_of(const WheelState& state, std::int32_t task_id) {
  const auto found =
      std::find_if(state.tasks.begin(), state.tasks.end(),
                   [task_id](const WheelTaskProgress& task) { return task.task_id == task_id; });
  return found == state.tasks.end() ? WheelTaskProgress{task_id, 0, TaskState::InProgress} : *found;
}

// A slot's id is its position plus one, the same numbering that draw_reply uses for `area_id`, so
// reordering the policy's slots renumbers them for the game. The "Thanks" icon follows from 0
// fragments, not from kNoPrizeSlot. With the default policy the eighth entry, {0, 11, 0.0},
// becomes id 8 with that icon. The weights are left out of the record.
ordered_json slot_records(const WheelPolicy& policy, WheelLanguage language) {
  ordered_json slots = ordered_json::array();
  for (std::size_t i = 0; i < policy.slots.size(); ++i) {
    const WheelSlot& slot = policy.slots[i];
    slots.push_back({{"bonusNum", slot.bonus},
                     {"desc", slot_text(slot, language)},
                     {"icon", slot.fragments == 0 ? "Thanks" : "Fragment"},
                     {"id", static_cast<std::int32_t>(i + 1)}});
  }
  return slots;
}

ordered_json task_records(const WheelPolicy& policy, const WheelState& state, WheelLanguage language) {
  ordered_json tasks = ordered_json::array();
  for (std::int32_t id = 1; id <= static_cast<std::int32_t>(kTaskIcons.size()); ++id) {
    // task_of gives null for ids other than 1 and 2. The loop is bounded by the size of
    // kTaskIcons, so a third icon needs a third task there first, or this dereferences null.
    const WheelTask& task = *task_of(policy, id);
    const WheelTaskProgress progress = progress_of(state, id);
    tasks.push_back({{"desc", task_text(id, task.goal, language)},
                     {"goalNum", task.goal},
                     {"icon", kTaskIcons[static_cast<std::size_t>(id - 1)]},
                     {"rewardType", kRewardFreeDraws},
                     {"rewardNum", task.free_draws},
                     {"taskID", id},
                     {"finishNum", progress.finish},
                     {"state", state_number(progress.state)}});
  }
  return tasks;
}

ordered_json sign_records(const WheelPolicy& policy) {
  ordered_json days = ordered_json::array();
  for (std::size_t i = 0; i < policy.sign_fragments.size(); ++i) {
    days.push_back({{"id", static_cast<std::int32_t>(i + 1)},
                    {"rewardNum", policy.sign_fragments[i]},
                    {"sheetName", ""}});
  }
  return days;
}

}  // namespace

// `signs` counts today's sign-in once it is made, so it is taken off again to keep showing the day
// just signed. With 7 days, 7 signs including today's give 6 % 7 + 1 = day 7; the next day, still
// unsigned, gives 7 % 7 + 1 = day 1. `days` must not be 0, since it is the divisor.
std::int32_t sign_day(std::int64_t signs, bool signed_today, std::size_t days) {
  const std::int64_t done = signed_today ? signs - 1 : signs;
  return static_cast<std::int32_t>(std::max<std::int64_t>(done, 0) % static_cast<std::int64_t>(days) + 1);
}

ordered_json info_list_reply(const WheelPolicy& policy, const WheelState& state, WheelLanguage language) {
  ordered_json reply;
  reply["totalRewardNum"] = policy.fragments_for_phone;
  reply["surplusDrawNum"] = state.counts.paid_draws;
  reply["rewardNum"] = state.counts.fragments;
  // Taking the cycle length from the same list that sign_records walks keeps this day equal to one
  // of the ids in `signTemplate`.
  reply["totalSignCount"] = sign_day(state.signs, state.signed_today, policy.sign_fragments.size());
  reply["freeDrawNum"] = state.counts.free_draws;
  reply["isSign"] = state.signed_today;
  reply["tip"] = wheel_tip(policy, language);
  reply["phoneModel"] = policy.phone_model;
  reply["drawTemplate"] = slot_records(policy, language);
  reply["taskTemplate"] = task_records(policy, state, language);
  reply["signTemplate"] = sign_records(policy);
  return reply;
}

ordered_json draw_reply(const WheelCounts& counts, std::int32_t area_id) {
  ordered_json reply;
  reply["freeDrawNum"] = counts.free_draws;
  reply["surplusDrawNum"] = counts.paid_draws;
  // Each paid draw costs one rewarded video, so the draws and the videos left are the same number
  // under two keys.
  reply["surplusAdNum"] = counts.paid_draws;
  reply["rewardNum"] = counts.fragments;
  reply["areaID"] = area_id;
  return reply;
}

ordered_json sign_reply(std::int32_t day, const WheelCounts& counts) {
  ordered_json reply;
  reply["totalSignCount"] = day;
  reply["isSign"] = true;
  reply["rewardNum"] = counts.fragments;
  return reply;
}

// The counts go out on a refusal too, so the game can refresh its display either way. Only a
// refusal carries a tip, in both languages because this function is given none.
ordered_json claim_reply(bool claimed, const WheelCounts& counts, std::int32_t task_id) {
  ordered_json reply;
  reply["result"] = claimed;
  reply["freeDrawNum"] = counts.free_draws;
  reply["surplusDrawNum"] = counts.paid_draws;
  reply["rewardNum"] = counts.fragments;
  reply["tip"] = claimed ? "" : "没有可领取的奖励 / Nothing to claim";
  reply["taskID"] = task_id;
  return reply;
}

// The fields match those of task_records except that there is no icon and the description is
// bilingual. The goal comes from `task` and the id from `progress`, so the caller must pass a pair
// that belongs to the same task.
ordered_json task_reply(const WheelTask& task, const WheelTaskProgress& progress) {
  ordered_json reply;
  reply["desc"] = task_text_both(progress.task_id, task.goal);
  reply["goalNum"] = task.goal;
  reply["rewardType"] = kRewardFreeDraws;
  reply["rewardNum"] = task.free_draws;
  reply["taskID"] = progress.task_id;
  reply["finishNum"] = progress.finish;
  reply["state"] = state_number(progress.state);
  return reply;
}

}  // namespace server
