#pragma once
// The lucky-wheel part of the `--dump-state` snapshot: the wheel state as the server last reported
// it, the tasks, and the window's state.

#include <nlohmann/json.hpp>

/// "started", "freeDrawNum", "surplusDrawNum", "rewardNum", "totalRewardNum", "totalSignCount",
/// "isSign", "tasks" (each "taskID", "finishNum", "goalNum", "state"), "windowOpen", "spinning"
/// and "lastLandedIndex" (-1 before any landing); the defaults when the scene has no wheel.
[[nodiscard]] nlohmann::ordered_json wheelSnapshot();
