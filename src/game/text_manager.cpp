/*
 * Keeps the text of each labelled ball, keyed by the ball's address, and a history of calls. A
 * number becomes text in labelText, the map is changed, and record then logs the call and stores
 * it.
 */
#include "game/text_manager.h"

#include <utility>

#include "engine/log/log.h"
#include "game/ball.h"
#include "game/play_controller.h"

namespace {

std::string labelText(std::int64_t num) {
  // Without a PlayController the plain digits are used, so 64 gives "64"; with one, a number it
  // has no text for gives an empty label.
  if (PlayController* controller = PlayController::Instance.get())
    return controller->getNumToText(num).value_or("");
  return std::to_string(num);
}

}  // namespace

void TextManager::generateText(std::int64_t num, engine::GameObject& ball) {
  TextDictionary[&ball] = labelText(num);
  record("generateText " + std::to_string(num));
}

void TextManager::generateBirthBallText(engine::GameObject& ball) {
  const Ball* component = ball.get_component<Ball>();
  const std::int64_t num = component ? component->num : 0;
  TextDictionary[&ball] = labelText(num);
  record("generateBirthBallText " + std::to_string(num));
}

void TextManager::updateText(engine::GameObject& ball, std::int64_t num) {
  auto label = TextDictionary.find(&ball);
  // An unlabelled ball gets no label here, yet the call is still recorded.
  if (label != TextDictionary.end()) label->second = labelText(num);
  record("updateText " + std::to_string(num));
}

void TextManager::destoryText(const engine::GameObject& ball) {
  TextDictionary.erase(&ball);
  record("destoryText");
}

void TextManager::generateComboText(std::int32_t num) { record("generateComboText " + std::to_string(num)); }

void TextManager::record(std::string call) {
  engine::Log::message("TextManager." + call);
  calls.push_back(std::move(call));
}
