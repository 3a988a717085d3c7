#pragma once
// Turns clip resource paths into sound files for the audio backends, logging each clip that
// cannot be found once rather than on every play.

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "engine/audio/audio.h"

namespace engine {

class ClipFinder {
 public:
  explicit ClipFinder(ClipResolver resolve) : resolve_(std::move(resolve)) {}

  /// The file of `clip`; nullopt (logged the first time) when the resolver has none.
  [[nodiscard]] std::optional<std::filesystem::path> find(std::string_view clip);
  /// Logs, once per clip, that `clip` is skipped because of `reason`.
  void report_unplayable(std::string_view clip, std::string_view reason);

 private:
  ClipResolver resolve_;
  std::set<std::string, std::less<>> reported_;
};

}  // namespace engine
