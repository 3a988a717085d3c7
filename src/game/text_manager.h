#pragma once
// The floating number labels of the balls. Until the labels are drawn, this keeps the text each
// labelled ball would show and logs every call.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "game/game_instance.h"

class TextManager : public GameInstance<TextManager> {
 public:
  /// The label text of each labelled ball.
  std::map<const engine::GameObject*, std::string> TextDictionary;
  /// Every call, as "generateText 64" and the like, oldest first.
  std::vector<std::string> calls;

  /// Creates the label of a ball (target ball, restored ball).
  void generateText(std::int64_t num, engine::GameObject& ball);
  /// Creates the label of a new ball to shoot, with the ball's own number.
  void generateBirthBallText(engine::GameObject& ball);
  /// Refreshes a ball's label to `num` and the ball's size.
  void updateText(engine::GameObject& ball, std::int64_t num);
  /// Destroys a ball's label; a ball without one is left alone.
  void destoryText(const engine::GameObject& ball);
  /// Shows the combo picture of `num` for 0.5 s.
  void generateComboText(std::int32_t num);

 private:
  void record(std::string call);
};
