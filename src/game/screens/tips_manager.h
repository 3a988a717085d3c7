#pragma once
// The short toast at the middle of the screen: one tip at a time, readable for about 1.3 s; a
// request while one shows is dropped.

#include <string>

#include "engine/scene/life.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/game_instance.h"

class TipsManager : public GameInstance<TipsManager> {
 public:
  static constexpr float kBoxWidth = 900.0f;
  static constexpr float kFadeSeconds = 0.3f;
  static constexpr float kReadSeconds = 1.0f;

  engine::Ref<engine::Text> _tips;
  engine::Ref<engine::Image> _tipsFather;
  bool _tipIsPlaying = false;

  /// Shows `text` as a toast unless one is showing already.
  void ShowTips(const std::string& text);

  /// The toast's height for `characters` code points at `fontSize` in a box `boxWidth` wide:
  /// 100, doubled each time the text does not fit (so 200 for a too-wide text below size 900).
  [[nodiscard]] static float tipsHeight(float boxWidth, float fontSize, std::size_t characters);

 protected:
  void awake() override;

 private:
  void hideTips();
};
