#pragma once
// The `--dump-state` snapshot: one JSON object with the frame, the time, the preference store and
// whatever the running features add beside them.

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/prefs/prefs.h"
#include "engine/time/frame_clock.h"

/// Adds a feature's visible state to the snapshot.
using SnapshotContributor = std::function<void(nlohmann::ordered_json&)>;

/// The snapshot as JSON: frame, time, then every contributor in order, then "prefs".
[[nodiscard]] nlohmann::ordered_json make_state_snapshot(const engine::FrameClock& clock, const engine::Prefs& prefs,
                                                         const std::vector<SnapshotContributor>& contributors);
/// Writes the snapshot to `path`; false with a logged error when it cannot.
bool write_state_snapshot(const std::string& path, const nlohmann::ordered_json& snapshot);
