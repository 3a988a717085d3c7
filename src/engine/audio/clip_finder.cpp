/*
 * Wraps the resolver so that an empty one, one that throws and one that finds nothing all end as
 * nullopt.
 */
#include "engine/audio/clip_finder.h"

#include <exception>

#include "engine/log/log.h"

namespace engine {

std::optional<std::filesystem::path> ClipFinder::find(std::string_view clip) {
  std::optional<std::filesystem::path> file;
  try {
    if (resolve_) file = resolve_(clip);
  } catch (const std::exception& e) {
    Log::exception(e);
  }
  if (!file) report_unplayable(clip, "not found");
  return file;
}

void ClipFinder::report_unplayable(std::string_view clip, std::string_view reason) {
  // Clips are remembered without the reason, so a second, different reason is not logged.
  if (reported_.contains(clip)) return;
  reported_.emplace(clip);
  Log::error("audio: clip '" + std::string(clip) + "' " + std::string(reason) + "; it is not played");
}

}  // namespace engine
