#pragma once
// What the wheel's scene builders share: the wheel's palette and art, texts from the wheel's sheet
// that follow its language, buttons labelled from the sheet, and fill bars.

#include <glm/glm.hpp>
#include <string>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/screens/widget_kit.h"
#include "phonewheel/wheel_window.h"

namespace wheel_kit {

// Dark words stand on the cream card and the gold tiles, white and cream words on the reds of
// widget_kit: every pair keeps a contrast above 4.5:1.
inline constexpr glm::vec4 kInk{0.42f, 0.08f, 0.06f, 1.0f};  // #6B140F
inline constexpr glm::vec4 kTileGold{1.0f, 0.9f, 0.65f, 1.0f};
inline constexpr glm::vec4 kBarBack{0.35f, 0.2f, 0.1f, 1.0f};
inline constexpr glm::vec4 kBarFill{1.0f, 0.78f, 0.2f, 1.0f};

inline constexpr const char* kDiscArt = "UI/Wheel/disc";
inline constexpr const char* kRingArt = "UI/Wheel/ring";
inline constexpr const char* kSlotArt = "UI/Wheel/slot";
inline constexpr const char* kHighlightArt = "UI/Wheel/highlight";
inline constexpr const char* kFragmentArt = "UI/Wheel/Fragment";
inline constexpr const char* kPhoneArt = "UI/Wheel/Phone";
inline constexpr const char* kThanksArt = "UI/Wheel/Thanks";
inline constexpr const char* kTaskVideoArt = "UI/Wheel/TaskVideo";
inline constexpr const char* kTaskRedPacketArt = "UI/Wheel/TaskRedPacket";
inline constexpr const char* kBadgeArt = "UI/Wheel/badge";
inline constexpr const char* kStartArt = "UI/Wheel/start";

/// The text of `key` in the wheel's sheet as a label shows it.
[[nodiscard]] std::string sheet_words(const char* key);

/// A caption showing the text of `key` in the wheel's sheet, kept in step with its language.
engine::Text& sheet_text(engine::GameObject& object, const char* key, float size, glm::vec4 colour,
                         bool bold = false);

/// A red button labelled with the text of `key`; its click plays the button sound (the wheel adds
/// its own action).
engine::Button& sheet_button(engine::Scene& scene, engine::GameObject& parent, std::string name,
                             glm::vec2 anchor, glm::vec2 offset, glm::vec2 size, const char* key,
                             float font_size);

/// The gold fill ("Fill") of the bar `bar`, filled from the left.
engine::Image& bar_fill(engine::Scene& scene, engine::GameObject& bar);

/// Builds the popup dimmer, the rules and phone-won popups and the address form in `panel`.
void wheel_popups(engine::Scene& scene, engine::GameObject& panel, PhoneWheel::WheelWindow& w);

}  // namespace wheel_kit
