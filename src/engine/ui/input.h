#pragma once
// Pointer and keyboard input of the frame: the window (or an input script) feeds events, the
// frame's input stage turns them into "went down / is held / went up this frame" and a position in
// screen pixels with the origin at the bottom left.

#include <glm/glm.hpp>
#include <string>
#include <variant>
#include <vector>

namespace engine {

enum class PointerAction { Down, Move, Up };

struct PointerEvent {
  PointerAction action = PointerAction::Move;
  glm::vec2 position{0.0f};
};

enum class EditKey { Backspace, Enter };

/// One piece of typed text or one edit key, kept in the order they came.
using TextEdit = std::variant<std::string, EditKey>;

class Input {
 public:
  /// Queues a pointer event for the next frame (any order of down, move, up).
  static void feed(PointerEvent event);
  /// Queues typed UTF-8 text (from the keyboard or an input method) for the next frame.
  static void feed_text(std::string utf8);
  static void feed_key(EditKey key);
  /// Turns the queued events into this frame's state; the scene's input stage calls it.
  static void begin_frame();
  /// Forgets everything (between tests and scenes).
  static void reset();

  [[nodiscard]] static bool pointer_down() noexcept { return went_down_; }
  [[nodiscard]] static bool pointer_held() noexcept { return held_; }
  [[nodiscard]] static bool pointer_up() noexcept { return went_up_; }
  [[nodiscard]] static glm::vec2 pointer_position() noexcept { return position_; }
  /// Text typed since the previous frame, and the edit keys pressed, in order.
  [[nodiscard]] static const std::string& typed_text() noexcept { return typed_; }
  [[nodiscard]] static const std::vector<EditKey>& edit_keys() noexcept { return keys_; }
  /// The same text and keys interleaved as they were fed ("a", Backspace, "b" is not "ab", Backspace).
  [[nodiscard]] static const std::vector<TextEdit>& text_edits() noexcept { return edits_; }

 private:
  static inline std::vector<PointerEvent> queued_;
  static inline std::string queued_text_;
  static inline std::vector<EditKey> queued_keys_;
  static inline std::vector<TextEdit> queued_edits_;
  static inline bool went_down_ = false;
  static inline bool held_ = false;
  static inline bool went_up_ = false;
  static inline glm::vec2 position_{0.0f};
  static inline std::string typed_;
  static inline std::vector<EditKey> keys_;
  static inline std::vector<TextEdit> edits_;
};

}  // namespace engine
