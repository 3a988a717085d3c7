/*
 * Builds the JSON snapshot in memory from the clock, the contributors and the preferences, and
 * writes it to a file as a separate step.
 */
#include "app/state_snapshot.h"

#include <fstream>

#include "engine/log/log.h"

namespace {

nlohmann::ordered_json prefs_object(const engine::Prefs& prefs) {
  // Starts as an explicit object so that an empty store is written as {} and not as null.
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (const engine::PrefEntry& entry : prefs.entries())
    std::visit([&](const auto& value) { out[entry.key] = value; }, entry.value);
  return out;
}

}  // namespace

nlohmann::ordered_json make_state_snapshot(const engine::FrameClock& clock, const engine::Prefs& prefs,
                                           const std::vector<SnapshotContributor>& contributors) {
  nlohmann::ordered_json snapshot;
  snapshot["frame"] = clock.frame_count();
  snapshot["time"] = clock.time();
  for (const SnapshotContributor& add : contributors) add(snapshot);
  // Set after the contributors, so a "prefs" key one of them added is overwritten.
  snapshot["prefs"] = prefs_object(prefs);
  return snapshot;
}

bool write_state_snapshot(const std::string& path, const nlohmann::ordered_json& snapshot) {
  std::ofstream out(path, std::ios::trunc);
  // Texts from saved data may hold invalid UTF-8; replace rather than throw.
  out << snapshot.dump(1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
  // A failed open leaves the stream failed and the write does nothing, so this check covers both.
  if (!out) {
    engine::Log::error("cannot write the state snapshot to " + path);
    return false;
  }
  return true;
}
