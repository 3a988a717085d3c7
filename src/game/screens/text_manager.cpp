#include "game/screens/text_manager.h"

#include <algorithm>
#include <string>

#include "engine/log/log.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_layout.h"
#include "game/ball/ball.h"
#include "game/ball/ball_ladder.h"
#include "game/ball/ball_materials.h"
#include "game/play/play_controller.h"
#include "game/screens/game_texts.h"

namespace {

constexpr float kComboSeconds = 0.5f;
constexpr int kLastComboPicture = 9;

std::string labelText(std::int64_t num) {
  if (PlayController* controller = PlayController::Instance.get())
    return controller->getNumToText(num).value_or("");
  return ladder::numToText(num).value_or("");
}

}  // namespace

void TextManager::generateText(std::int64_t num, engine::GameObject& ball) { createLabel(num, ball); }

void TextManager::generateBirthBallText(engine::GameObject& ball) {
  const Ball* component = ball.get_component<Ball>();
  createLabel(component ? component->num : 0, ball);
}

void TextManager::updateText(engine::GameObject& ball, std::int64_t num) {
  if (engine::GameObject* label = labelOf(ball)) applySizeAndText(*label, ball, num);
}

void TextManager::destoryText(const engine::GameObject& ball) {
  engine::GameObject* label = labelOf(ball);
  if (!label) return;
  TextDictionary.erase(&ball);
  scene().destroy(*label);
}

void TextManager::generateComboText(std::int32_t num) { start_sequence(_generateComboText(num)); }

engine::GameObject* TextManager::labelOf(const engine::GameObject& ball) {
  const auto it = TextDictionary.find(&ball);
  if (it == TextDictionary.end()) return nullptr;
  if (it->second.ball.get() != &ball) {
    forgetFreedBalls();  // the entry of a freed ball at the same address
    return nullptr;
  }
  return it->second.label.get();
}

engine::GameObject* TextManager::ballOf(const engine::GameObject& label) const {
  for (const auto& [key, entry] : TextDictionary)
    if (entry.label.get() == &label) return entry.ball.get();
  return nullptr;
}

engine::Text* TextManager::labelTextOf(const engine::GameObject& ball) {
  engine::GameObject* label = labelOf(ball);
  return label ? label->get_component<engine::Text>() : nullptr;
}

void TextManager::createLabel(std::int64_t num, engine::GameObject& ball) {
  if (engine::GameObject* old = labelOf(ball)) scene().destroy(*old);  // one label per ball
  forgetFreedBalls();
  engine::GameObject* label = scene().instantiate(textPrb, &transform());
  if (!label) {
    engine::Log::error("TextManager: no label template '" + textPrb + "'");
    return;
  }
  auto* follower = label->get_component<TextController>();
  if (follower) follower->obj = &ball;
  applySizeAndText(*label, ball, num);
  TextDictionary[&ball] = Entry{&ball, label, follower};
}

bool TextManager::dropIfFreed(const Entry& entry) {
  if (entry.ball) return false;
  if (engine::GameObject* label = entry.label.get()) scene().destroy(*label);
  return true;
}

void TextManager::forgetFreedBalls() {
  std::erase_if(TextDictionary, [this](const auto& entry) { return dropIfFreed(entry.second); });
}

void TextManager::on_enable() {
  placement_ = scene().add_hook(engine::FrameStage::Layout, [self = engine::Ref<TextManager>(this)] {
    if (TextManager* labels = self.get(); labels && labels->is_active_and_enabled()) labels->placeLabels();
  });
}

void TextManager::on_disable() {
  scene().remove_hook(placement_);
  placement_ = 0;
}

void TextManager::placeLabels() {
  const engine::Camera* camera = engine::Camera::main(scene());
  if (!camera) {
    forgetFreedBalls();
    return;
  }
  const LabelView view(*camera, transform());
  // One walk: the labels of freed balls go, the others follow.
  for (auto it = TextDictionary.begin(); it != TextDictionary.end();) {
    if (dropIfFreed(it->second)) {
      it = TextDictionary.erase(it);
      continue;
    }
    if (TextController* follower = it->second.follower.get(); follower && follower->is_active_and_enabled())
      follower->follow(view);
    ++it;
  }
}

void TextManager::applySizeAndText(engine::GameObject& label, const engine::GameObject& ball,
                                   std::int64_t num) const {
  if (auto* text = label.get_component<engine::Text>()) {
    text->set_text(labelText(num));
    text->set_color(ballLabelColour(num));
  }
  // Placed and sized at once, so that the label never shows a frame away from its ball.
  auto* follower = label.get_component<TextController>();
  const engine::Camera* camera = engine::Camera::main(scene());
  if (follower && camera) {
    follower->follow(LabelView(*camera, transform()));
    return;
  }
  const glm::vec3 scale = ball.transform().local_scale();
  fit_label(label, glm::vec2(textSize * scale.x, textSize * scale.y));
}

engine::Sequence TextManager::_generateComboText(std::int32_t num) {
  const auto n = static_cast<std::size_t>(std::clamp(num, 0, kLastComboPicture));
  if (comboNum) comboNum->set_picture(Images[n]);
  if (combo) combo->set_active(true);
  co_await engine::wait(kComboSeconds);
  if (combo) combo->set_active(false);
}

void add_label_template(engine::Scene& scene) {
  scene.templates().add(kLabelTemplate, [](engine::Scene& s) -> engine::GameObject& {
    engine::GameObject& label = s.create(kLabelTemplate);
    label.set_tag("text");
    auto& layout = label.add_component<engine::RectLayout>();
    layout.set_anchors({0.5f, 0.5f}, {0.5f, 0.5f});
    auto& text = label.add_component<engine::Text>();
    text.set_bold(true);
    text.set_alignment(engine::TextAlign::MiddleCenter);
    text.set_wrap(false);
    text.set_raycast_target(false);
    label.add_component<TextController>();
    return label;
  });
}

namespace {

constexpr glm::vec2 kComboAnchor{0.5f, 0.62f};
constexpr glm::vec2 kComboPictureSize{600.0f, 200.0f};

engine::GameObject& makeComboBanner(engine::Scene& scene, engine::GameObject& canvas, TextManager& labels) {
  engine::GameObject& banner = scene.create("Combo", &canvas.transform());
  auto& layout = banner.add_component<engine::RectLayout>();
  layout.set_anchors(kComboAnchor, kComboAnchor);
  layout.set_size_delta(kComboPictureSize);
  engine::GameObject& number = scene.create("ComboNum", &banner.transform());
  number.add_component<engine::RectLayout>().set_size_delta(kComboPictureSize);
  auto& image = number.add_component<engine::Image>();
  image.set_raycast_target(false);
  labels.combo = &banner;
  labels.comboNum = &image;
  banner.set_active(false);
  return banner;
}

}  // namespace

TextManager& make_text_manager(engine::Scene& scene, engine::GameObject& canvas) {
  add_label_template(scene);
  engine::GameObject& node = scene.create("TextManager", &canvas.transform());
  auto& layout = node.add_component<engine::RectLayout>();
  layout.set_anchors({0.0f, 0.0f}, {1.0f, 1.0f});
  layout.set_size_delta({0.0f, 0.0f});
  TextManager& labels = node.add_component<TextManager>();
  labels.textPrb = kLabelTemplate;
  for (std::size_t n = 0; n < labels.Images.size(); ++n)
    labels.Images[n] = comboPicture(gameTexts(), static_cast<int>(n));
  makeComboBanner(scene, canvas, labels);
  return labels;
}
