// The native ad of AdManager: from a UI rectangle to the adapter's screen rectangle.

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>

#include "engine/log/log.h"
#include "engine/render/screen.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_layout.h"
#include "framework/ad/ad_manager.h"

namespace KavoGames::ad {

// Remembers its arguments before any check, so that showLastNative() can repeat the call, then
// converts the widget's place to whole screen pixels for the adapter.
void AdManager::showNative(engine::GameObject& rect, int bound, int style, const std::string& position,
                           engine::Canvas* canvas) {
  lastNativeRect = &rect;
  _bound = bound;
  _style = style;
  _pos = position;
  // Stores the canvas as passed, before the search below; a nullptr stays nullptr and a repeat
  // searches the parents again.
  lastNativeCanvas = canvas;
  isShowingNative = true;
  engine::Transform* parent = rect.transform().parent();
  if (!canvas && parent) canvas = parent->game_object().get_component_in_parent<engine::Canvas>();
  auto* layout = rect.get_component<engine::RectLayout>();
  if (!canvas || !layout) {
    engine::Log::error("AdManager.showNative: the rectangle lies under no canvas");
    return;
  }
  (void)engine::layout_screen_rect(rect);  // places every widget above it for the current screen
  // Canvases of both modes place their widgets in screen pixels, so the world position is the screen point.
  const glm::vec3 screen = rect.transform().position();
  const int width = engine::Screen::width();
  const int height = engine::Screen::height();
  // Only a warning: the request still goes to the adapter with the computed values.
  if (std::abs(screen.x) > static_cast<float>(width) || std::abs(screen.y) > static_cast<float>(height))
    engine::Log::error("原生的播放位置可能有误！请及时修复");
  // Canvas units become pixels here: a 300 by 250 widget at scale factor 2 gives 600 by 500.
  const glm::vec2 size = layout->size() * canvas->scale_factor();
  const int w = static_cast<int>(std::floor(size.x));
  const int h = static_cast<int>(std::floor(size.y));
  // The screen point counts upwards from the bottom and is taken as the widget's centre, while top
  // counts down from the upper edge. With height 1920, y 1500 and h 500 the result is 1920 - 1500
  // - 250 = 170.
  const int top =
      static_cast<int>(std::floor(static_cast<float>(height) - screen.y - static_cast<float>(h / 2)));
  const int left =
      static_cast<int>(std::floor(static_cast<float>(width) - screen.x - static_cast<float>(w / 2)));
  engine::Log::message(
      fmt::format(">>>>>top{}>>>>>left{}>>>>>width{}>>>>>height{}\n>>>>>screenPos({:.1f}, {:.1f}, {:.1f})",
                  top, left, w, h, screen.x, screen.y, screen.z));
  // Without an adapter the request ends here, though showLastNative() can still repeat it after
  // InitAd.
  if (adAdapterInstance)
    adAdapterInstance->showNative(static_cast<float>(left + bound), static_cast<float>(top + bound),
                                  static_cast<float>(w - bound), static_cast<float>(h - bound), position);
}

// Measures the rectangle anew, so a changed layout or screen size is followed. The position
// argument then refers to _pos itself, and assigning it to itself leaves the text intact.
void AdManager::showLastNative() {
  if (engine::GameObject* rect = lastNativeRect.get())
    showNative(*rect, _bound, _style, _pos, lastNativeCanvas.get());
  else
    engine::Log::error("AdManager.showLastNative: no native rectangle to show over");
}

void AdManager::hideNative() {
  // The remembered arguments stay, so showLastNative() works after hiding.
  isShowingNative = false;
  if (adAdapterInstance) adAdapterInstance->hideNative();
}

}  // namespace KavoGames::ad
