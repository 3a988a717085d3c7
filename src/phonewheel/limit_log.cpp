/*
 * Kinds are remembered for the object's lifetime; a different text of a known kind is dropped.
 */
#include "phonewheel/limit_log.h"

#include "engine/log/log.h"

namespace PhoneWheel {

void LimitLog::Report(std::string_view kind, std::string_view text) {
  if (reported_.contains(kind)) return;
  reported_.emplace(kind);
  engine::Log::error(text);
}

}  // namespace PhoneWheel
