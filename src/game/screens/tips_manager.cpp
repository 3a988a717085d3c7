#include "game/screens/tips_manager.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/utf8.h"

namespace {

constexpr float kBoxOpacity = 0.8f;

}  // namespace

void TipsManager::awake() {
  if (TipsManager* first = Instance.get(); first && first != this) {
    scene().destroy(static_cast<engine::Component&>(*this));
    return;
  }
  Instance = this;
}

float TipsManager::tipsHeight(float boxWidth, float fontSize, std::size_t characters) {
  float h = 100.0f;
  float s = fontSize;
  while (boxWidth < static_cast<float>(characters) * s) {
    s -= 900.0f;
    h *= 2.0f;
  }
  return h;
}

void TipsManager::ShowTips(const std::string& text) {
  engine::Text* tips = _tips.get();
  engine::Image* father = _tipsFather.get();
  if (_tipIsPlaying || !tips || !father) return;
  _tipIsPlaying = true;
  father->set_alpha(0.0f);
  tips->set_alpha(0.0f);
  tips->set_text(text);
  auto* box = father->game_object().get_component<engine::RectLayout>();
  const float width = box ? box->size().x : kBoxWidth;
  const float h = tipsHeight(width, tips->font_size(), engine::utf8_length(text));
  if (box) box->set_size({kBoxWidth, h});
  father->game_object().set_active(true);

  auto& tweens = engine::TweenManager::of(scene());
  const engine::Ref<engine::Image> box_ref = father;
  const engine::Ref<engine::Text> text_ref = tips;
  const auto box_colour = [box_ref] { return box_ref ? box_ref->color() : glm::vec4(0.0f); };
  const auto set_box_colour = [box_ref](glm::vec4 c) {
    if (engine::Image* image = box_ref.get()) image->set_color(c);
  };
  tweens.fade(box_colour, set_box_colour, kBoxOpacity, kFadeSeconds, father->life());
  tweens.fade([text_ref] { return text_ref ? text_ref->color() : glm::vec4(0.0f); },
              [text_ref](glm::vec4 c) {
                if (engine::Text* t = text_ref.get()) t->set_color(c);
              },
              1.0f, kFadeSeconds, tips->life());
  tweens.fade(box_colour, set_box_colour, 0.0f, kFadeSeconds, father->life())
      .set_delay(kReadSeconds)
      .on_complete([self = engine::Ref<TipsManager>(this)] {
        if (TipsManager* manager = self.get()) manager->hideTips();
      });
}

void TipsManager::hideTips() {
  if (engine::Text* tips = _tips.get()) tips->set_alpha(0.0f);
  if (engine::Image* father = _tipsFather.get()) father->game_object().set_active(false);
  _tipIsPlaying = false;
}
