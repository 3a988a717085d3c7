#pragma once
// One prize slot of the wheel: its label and picture from the slot's template, and the highlight
// the spin moves over it. The widgets are the scene's; this only fills them.

#include <array>
#include <string>

#include "engine/render/text_measurer.h"
#include "engine/scene/component.h"
#include "engine/scene/life.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "phonewheel/message/templates.h"

namespace PhoneWheel {

class WheelItem : public engine::Component {
 public:
  /// The slot's picture.
  engine::Ref<engine::Image> Item;
  /// Picture paths: 0 the plain picture, 1 the bonus picture in Chinese, 2 the bonus picture in English.
  std::array<std::string, 3> Items;
  /// The highlight, enabled while the spin is on this slot.
  engine::Ref<engine::Image> Selection;
  engine::Ref<engine::Text> describe;

  /// Shows `slot`: its label and the picture its bonus and the language choose, sized to the
  /// picture when a `measurer` is given.
  void Init(const Net::DrawTemplate& slot, const engine::TextMeasurer* measurer = nullptr);
  /// Switches the highlight on or off.
  void Select(bool on);
  [[nodiscard]] bool Selected() const;
};

}  // namespace PhoneWheel
