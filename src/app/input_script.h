#pragma once
// Scripted input for headless runs: lines "FRAME down|move|up X Y" in screen pixels with the origin
// at the bottom left, "FRAME text UTF8..." (the rest of the line, typed into the focused field) and
// "FRAME key NAME" (Backspace, Enter); elsewhere '#' starts a comment. Bad lines are logged and skipped.

#include <cstdint>
#include <filesystem>
#include <istream>
#include <string>
#include <variant>
#include <vector>

#include "engine/ui/input.h"

struct ScriptedInput {
  std::int64_t frame = 0;
  /// A pointer event, typed text, or an edit key.
  std::variant<engine::PointerEvent, std::string, engine::EditKey> event;
};

class InputScript {
 public:
  /// Reads a script; an unreadable file gives an empty script with a logged error.
  static InputScript load(const std::filesystem::path& path);
  static InputScript parse(std::istream& in);

  /// Feeds engine::Input the events of `frame` (call before the frame's input stage).
  void feed(std::int64_t frame);
  [[nodiscard]] const std::vector<ScriptedInput>& events() const noexcept { return events_; }

 private:
  std::vector<ScriptedInput> events_;  // sorted by frame, in file order within a frame
  std::size_t next_ = 0;
};
