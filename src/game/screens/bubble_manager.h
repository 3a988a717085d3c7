#pragma once
// The tip bubble: a short text that rises from below the middle of the screen for 2 s, e.g. to
// say that the coins are not enough.

#include <string>

#include "engine/scene/life.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/game_instance.h"

namespace kavo {

class BubbleManager : public GameInstance<BubbleManager> {
 public:
  static constexpr float kRiseSeconds = 2.0f;

  engine::Ref<engine::Text> tipsText;
  engine::Ref<engine::Image> tipsBG;
  engine::Tween tipsAnim;

  /// Shows `text` in the bubble and lets it rise; a bubble still rising starts over.
  void ShowTips(const std::string& text);
  /// The bubble for too few coins.
  void ShowNoEnoughMoney();

 protected:
  /// A newer bubble replaces an older one: the older one's object goes.
  void awake() override;
  void start() override;

 private:
  void hideBubble();
};

}  // namespace kavo
