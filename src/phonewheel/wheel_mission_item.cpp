/*
 * Fills a sign-in day's texts, looked up by key, and keeps its number and reward for later use.
 */
#include "phonewheel/wheel_mission_item.h"

#include "phonewheel/wheel_texts.h"
#include "phonewheel/wheel_widgets.h"

namespace PhoneWheel {

void WheelMissionItem::Init(const Net::SignTemplate& day, const std::string& phoneModel) {
  id = day.id;
  target = day.rewardNum;
  widgets::SetText(Title, WheelText("SIGNDAY", {std::to_string(id)}));
  widgets::SetText(Describe, WheelText("FRAGMENT", {phoneModel, std::to_string(target)}));
}

// Replaces the fragments text that Init wrote, so it must come after Init.
void WheelMissionItem::ShowReceived() { widgets::SetText(Describe, WheelText("RECEIVED")); }

void WheelMissionItem::ShowSelect(bool b) { widgets::SetEnabled(Select, b); }

}  // namespace PhoneWheel
