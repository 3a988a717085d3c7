#pragma once
// Scripted pointer input for headless runs: lines "FRAME down|move|up X Y" in screen pixels with
// the origin at the bottom left; '#' starts a comment. Bad lines are logged and skipped.

#include <cstdint>
#include <filesystem>
#include <istream>
#include <vector>

#include "engine/ui/input.h"

struct ScriptedPointer {
  std::int64_t frame = 0;
  engine::PointerEvent event;
};

class InputScript {
 public:
  /// Reads a script; an unreadable file gives an empty script with a logged error.
  static InputScript load(const std::filesystem::path& path);
  static InputScript parse(std::istream& in);

  /// Feeds engine::Input the events of `frame` (call before the frame's input stage).
  void feed(std::int64_t frame);
  [[nodiscard]] const std::vector<ScriptedPointer>& events() const noexcept { return events_; }

 private:
  std::vector<ScriptedPointer> events_;  // sorted by frame, in file order within a frame
  std::size_t next_ = 0;
};
