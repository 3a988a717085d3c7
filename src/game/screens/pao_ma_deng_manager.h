#pragma once
// The withdrawal marquee: notices made from the name list resource of the language and the
// configured cash amount, shown one at a time, each sliding and fading in, until the list is used up.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/game_object.h"
#include "engine/scene/life.h"
#include "engine/ui/text.h"
#include "game/game_instance.h"

class PaoMaDengManager : public GameInstance<PaoMaDengManager> {
 public:
  /// Text resources by path; the built-in resources unless the application sets its own.
  using ResourceLoader = std::function<std::optional<std::string>(std::string_view path)>;
  static void SetResourceLoader(ResourceLoader loader);

  engine::Ref<engine::Text> tips;
  engine::Ref<engine::GameObject> obj;
  bool isShowPaMaDeng = false;
  int cashLimit = 100;
  /// Notices still to show; the back is the top, shown next.
  std::vector<std::string> tipsStack;
  float showInterval = 4.0f;
  float downDis = 50.0f;
  float alphaStart = 0.2f;
  glm::vec3 tipsOldPos{0.0f};
  glm::vec4 tipsOldColor{1.0f};
  /// The comma-separated names, read on creation from the resource "name" (in English games "name_en").
  std::string nameAsset;

  /// Adds the notices of the name list that are not waiting yet and runs the marquee.
  void StartShowTips();
  /// Hides the marquee and stops it after the notice on show.
  void StopShowTips();
  /// Pushes one more notice.
  void ShowTips(const std::string& text);

  /// The notices of `names` for `cashLimit`, before shuffling: the last entry stays as it is.
  [[nodiscard]] static std::vector<std::string> composeNotices(std::string_view names, int cashLimit);

 protected:
  void start() override;

 private:
  void prepare();
  void pushNotice(const std::string& text);
  void showNext();
  void setShown(bool shown);
  engine::Sequence startShow();

  bool prepared_ = false;
  bool running_ = false;
};
