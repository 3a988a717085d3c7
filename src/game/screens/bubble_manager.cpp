/*
 * Reuses one label and one background for every tip: ShowTips places them low, shows them and
 * starts a rise whose completion hides them again. The stored tween is what lets a new tip cancel
 * the one before it.
 */
#include "game/screens/bubble_manager.h"

#include "engine/render/screen.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween_manager.h"
#include "game/screens/game_texts.h"

namespace kavo {

void BubbleManager::awake() {
  if (BubbleManager* older = Instance.get(); older && older != this) scene().destroy(older->game_object());
  Instance = this;
}

void BubbleManager::start() {
  // The scale is 1 on a screen 1080 wide, and about 0.67 at 720.
  if (engine::Image* bg = tipsBG.get())
    bg->transform().set_local_scale(glm::vec3(static_cast<float>(engine::Screen::width()) / 1080.0f));
  hideBubble();
}

void BubbleManager::ShowTips(const std::string& text) {
  engine::Text* label = tipsText.get();
  engine::Image* bg = tipsBG.get();
  if (!label || !bg) return;
  // The old tween must end first, or two would move the same background and the older could hide
  // the new tip early.
  if (tipsAnim.is_playing()) {
    tipsAnim.rewind();
    tipsAnim.kill();
  }
  const int height = engine::Screen::height();
  // At a height of 1920 the bubble starts at -384 and heads for 480.
  bg->transform().set_local_position({0.0f, static_cast<float>(-(height / 5)), 0.0f});
  label->set_text(text);
  tipsAnim = engine::TweenManager::of(scene())
                 .move_local_y(bg->transform(), static_cast<float>(height / 4), kRiseSeconds)
                 .on_complete([self = engine::Ref<BubbleManager>(this)] {
                   if (BubbleManager* bubble = self.get()) bubble->hideBubble();
                 });
  label->game_object().set_active(true);
  bg->set_enabled(true);
}

void BubbleManager::ShowNoEnoughMoney() { ShowTips(gameTexts().noEnoughMoney); }

void BubbleManager::hideBubble() {
  if (engine::Text* label = tipsText.get()) label->game_object().set_active(false);
  // Disables just the image, because build_tips_canvas puts this component on the same object.
  if (engine::Image* bg = tipsBG.get()) bg->set_enabled(false);
}

}  // namespace kavo
