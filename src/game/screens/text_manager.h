#pragma once
// The floating number labels of the balls: one text label per ball in the interface layer, sized
// from the ball's scale and put over it by its TextController once the frame's moves and tweens
// are done; and the combo banner.

#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "engine/scene/game_object.h"
#include "engine/scene/life.h"
#include "engine/scene/scene.h"
#include "engine/time/sequence.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/game_instance.h"
#include "game/screens/text_controller.h"

class TextManager : public GameInstance<TextManager> {
 public:
  /// The label of one ball; the ball is held too, so that an entry of a freed ball is never
  /// taken for a new ball created at the same address.
  struct Entry {
    engine::Ref<engine::GameObject> ball;
    engine::Ref<engine::GameObject> label;
    engine::Ref<TextController> follower;
  };

  /// Template of a label: a RectLayout, a Text and a TextController.
  std::string textPrb = "TextLabel";
  /// Label size in interface units per unit of ball scale, where no main camera sees the ball.
  float textSize = 100.0f;
  /// The combo banner and the image that shows its number.
  engine::Ref<engine::GameObject> combo;
  engine::Ref<engine::Image> comboNum;
  /// The combo pictures, index 0 … 9.
  std::array<std::string, 10> Images{};
  /// The label of each ball.
  std::map<const engine::GameObject*, Entry> TextDictionary;

  /// Creates the label of a ball (target ball, restored ball).
  void generateText(std::int64_t num, engine::GameObject& ball);
  /// Creates the label of a new ball to shoot with the ball's own number, placed over it at once.
  void generateBirthBallText(engine::GameObject& ball);
  /// Refreshes a ball's label to `num` and the ball's current size.
  void updateText(engine::GameObject& ball, std::int64_t num);
  /// Destroys a ball's label; a ball without one is left alone.
  void destoryText(const engine::GameObject& ball);
  /// Shows the combo picture of `num` (9 for nine and more) for 0.5 s.
  void generateComboText(std::int32_t num);

  /// The label object of `ball`, or null when it has none.
  [[nodiscard]] engine::GameObject* labelOf(const engine::GameObject& ball);
  /// The ball whose label is `label`, or null.
  [[nodiscard]] engine::GameObject* ballOf(const engine::GameObject& label) const;
  /// The text widget of `ball`'s label, or null.
  [[nodiscard]] engine::Text* labelTextOf(const engine::GameObject& ball);

 protected:
  void on_enable() override;
  void on_disable() override;

 private:
  // Every label over its ball, seen through one view; the labels of freed balls go.
  void placeLabels();
  // Whether `entry`'s ball was freed; its label is destroyed then.
  bool dropIfFreed(const Entry& entry);
  // Drops the entries of freed balls and destroys their labels.
  void forgetFreedBalls();
  void createLabel(std::int64_t num, engine::GameObject& ball);
  void applySizeAndText(engine::GameObject& label, const engine::GameObject& ball, std::int64_t num) const;
  engine::Sequence _generateComboText(std::int32_t num);

  engine::HookId placement_ = 0;
};

/// The built-in label template: bold centred numbers, coloured for their ball.
inline constexpr const char* kLabelTemplate = "TextLabel";
/// Registers the label template `kLabelTemplate` in `scene`.
void add_label_template(engine::Scene& scene);
/// The text manager on an interface node covering `canvas` (labels sit above what the canvas
/// holds so far), with the combo banner and the built-in combo pictures; registers the template.
TextManager& make_text_manager(engine::Scene& scene, engine::GameObject& canvas);
