/*
 * Lifts the get-cash button on wide screens once at start, working from the stored base position
 * rather than the current one, so that repeated calls do not add up.
 */
#include "game/redpacket/red_packet_fix.h"

#include "engine/log/log.h"
#include "engine/render/screen.h"
#include "engine/ui/rect_layout.h"

namespace {

constexpr float kLeastUncorrectedRatio = 1.35f;

}  // namespace

void RedPacketFix::start() { static_cast<void>(calcRedPacketFix()); }

glm::vec2 RedPacketFix::calcRedPacketFix() {
  engine::GameObject* button = getCash.get();
  engine::RectLayout* layout = button ? button->get_component<engine::RectLayout>() : nullptr;
  if (!layout) {
    engine::Log::error("RedPacketFix: no get-cash button with a layout");
    return {posX, posY};
  }
  const glm::ivec2 screen = engine::Screen::size();
  // A screen of no width has no ratio: the button stays where the scene put it.
  if (screen.x <= 0) return layout->anchored_position();
  const float r = static_cast<float>(screen.y) / static_cast<float>(screen.x);
  if (r >= kLeastUncorrectedRatio) return layout->anchored_position();
  // At 1536 x 2048 r is about 1.333, so y becomes -75 + 75 * 0.444 * 2.5, about 8.3.
  const glm::vec2 placed{posX, posY - posY * (fix - r) * size};
  layout->set_anchored_position(placed);
  return placed;
}
