/*
 * Counts updates and, once the interval has passed, divides them by the time measured, then starts
 * a new count from that moment.
 */
#include "game/screens/fps_display.h"

#include <string>

#include "engine/scene/scene.h"
#include "game/screens/game_texts.h"

void FpsDisplay::start() {
  text_ = game_object().get_component<engine::Text>();
  frames_ = 0;
  lastRefresh_ = scene().clock().realtime();
}

void FpsDisplay::update() {
  frames_ += 1;
  const double now = scene().clock().realtime();
  const double elapsed = now - lastRefresh_;
  if (elapsed <= updateInterval) return;
  // The cast cuts off the fraction: 31 frames in 0.52 s show as 59.
  const int fps = static_cast<int>(frames_ / elapsed);
  if (text_) text_->set_text(gameTexts().fps + std::to_string(fps));
  frames_ = 0;
  lastRefresh_ = now;
}
