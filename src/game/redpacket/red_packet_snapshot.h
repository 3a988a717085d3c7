#pragma once
// The red-packet part of the `--dump-state` snapshot: the manager's state, its stored counters and
// which of its windows are shown.

#include <nlohmann/json.hpp>

/// "initialized", "loggedIn", "playerId", "balance" (yuan, to the fen), "cashLimit", "pending",
/// "openAllCount", "openCount", "closeCount" and "windows" (waitOpen, haveOpen, haveOne, cashTips,
/// fillInfo, subInfo, cashRecord: shown or not); the defaults when the scene has no manager.
[[nodiscard]] nlohmann::ordered_json redPacketSnapshot();
