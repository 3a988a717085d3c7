#pragma once
// One sign-in day of the wheel: its title and fragments, "received" once signed, and the mark of
// the current day. The widgets are the scene's; this only fills them.

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/life.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "phonewheel/message/templates.h"

namespace PhoneWheel {

class WheelMissionItem : public engine::Component {
 public:
  engine::Ref<engine::Text> Title;
  engine::Ref<engine::Text> Describe;
  /// Marks the current day.
  engine::Ref<engine::Image> Select;
  /// The day number and the fragments it gives.
  int id = 0;
  int target = 0;

  /// Shows `day`, whose fragments are of the phone `phoneModel`.
  void Init(const Net::SignTemplate& day, const std::string& phoneModel);
  /// The day's fragments were received.
  void ShowReceived();
  void ShowSelect(bool b);
};

}  // namespace PhoneWheel
