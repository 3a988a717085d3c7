/*
 * Collects input between frames and publishes it as the state of one frame. The feed functions
 * only fill queues; begin_frame() folds the pointer events into flags and a position, and swaps
 * queued text and keys into what the getters return.
 */
#include "engine/ui/input.h"

#include <utility>

namespace engine {

void Input::feed(PointerEvent event) { queued_.push_back(event); }

void Input::feed_text(std::string utf8) {
  // Must come before the next line, which moves the string away.
  queued_text_ += utf8;
  queued_edits_.emplace_back(std::move(utf8));
}

void Input::feed_key(EditKey key) {
  queued_keys_.push_back(key);
  queued_edits_.emplace_back(key);
}

void Input::begin_frame() {
  went_down_ = false;
  went_up_ = false;
  for (const PointerEvent& event : queued_) {
    position_ = event.position;
    switch (event.action) {
      case PointerAction::Down:
        // A down and an up within one frame leave both flags set and held_ false, so a quick click
        // is not lost.
        went_down_ = !held_ || went_down_;
        held_ = true;
        break;
      case PointerAction::Up:
        went_up_ = held_ || went_up_;
        held_ = false;
        break;
      case PointerAction::Move: break;
    }
  }
  queued_.clear();
  typed_.swap(queued_text_);
  queued_text_.clear();
  keys_.swap(queued_keys_);
  queued_keys_.clear();
  edits_.swap(queued_edits_);
  queued_edits_.clear();
}

void Input::reset() {
  queued_.clear();
  queued_text_.clear();
  queued_keys_.clear();
  went_down_ = held_ = went_up_ = false;
  position_ = glm::vec2(0.0f);
  typed_.clear();
  keys_.clear();
  queued_edits_.clear();
  edits_.clear();
}

}  // namespace engine
