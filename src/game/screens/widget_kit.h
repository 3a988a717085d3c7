#pragma once
// The small widget builders and the palette that the game's panels, the red-packet windows and the
// wheel share: nodes anchored in their parent, plain-colour quads, captions, buttons with a face
// standing on a darker edge, and entry boxes.

#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"

namespace widget_kit {

inline constexpr glm::vec2 kCentre{0.5f, 0.5f};
inline constexpr glm::vec2 kTopLeft{0.0f, 1.0f};
inline constexpr glm::vec2 kTopRight{1.0f, 1.0f};
inline constexpr glm::vec2 kTopCentre{0.5f, 1.0f};
inline constexpr glm::vec2 kBottomLeft{0.0f, 0.0f};
inline constexpr glm::vec2 kBottomRight{1.0f, 0.0f};
inline constexpr glm::vec2 kBottomCentre{0.5f, 0.0f};

inline constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr glm::vec4 kDimmer{0.0f, 0.0f, 0.0f, 0.6f};
inline constexpr glm::vec4 kCardBorder{0.78f, 0.52f, 0.22f, 1.0f};
inline constexpr glm::vec4 kCardInside{1.0f, 0.96f, 0.86f, 1.0f};
inline constexpr glm::vec4 kCardTitle{0.55f, 0.3f, 0.1f, 1.0f};
inline constexpr glm::vec4 kCardText{0.35f, 0.3f, 0.25f, 1.0f};
inline constexpr glm::vec4 kGreen{0.14f, 0.5f, 0.2f, 1.0f};    // white text on it: 5.0:1
inline constexpr glm::vec4 kOrange{0.73f, 0.32f, 0.0f, 1.0f};   // white text on it: 4.9:1
inline constexpr glm::vec4 kBlue{0.2f, 0.5f, 0.85f, 1.0f};
inline constexpr glm::vec4 kPurple{0.55f, 0.35f, 0.85f, 1.0f};
inline constexpr glm::vec4 kRed{0.86f, 0.2f, 0.16f, 1.0f};
inline constexpr glm::vec4 kGold{1.0f, 0.82f, 0.3f, 1.0f};
inline constexpr glm::vec4 kFieldHint{0.42f, 0.42f, 0.42f, 1.0f};  // placeholder grey on white
// The red-packet and wheel windows: light texts on the deep red, dark texts on the cream.
inline constexpr glm::vec4 kDeepRed{0.29f, 0.04f, 0.03f, 1.0f};    // #4A0A07
inline constexpr glm::vec4 kButtonRed{0.64f, 0.11f, 0.08f, 1.0f};  // #A31C14, white text on it
inline constexpr glm::vec4 kCream{1.0f, 0.95f, 0.86f, 1.0f};

/// The dark band round light texts that stand on the scene or a see-through plate: they read on
/// every theme's sky and table.
inline constexpr glm::vec4 kTextOutline{0.08f, 0.06f, 0.1f, 1.0f};

/// A widget whose pivot sits at `anchor` (fractions of the parent) moved by `offset` layout units.
engine::GameObject& node(engine::Scene& scene, engine::GameObject& parent, std::string name, glm::vec2 anchor,
                         glm::vec2 offset, glm::vec2 size);

/// A widget covering its parent but for `inset` on each side (left, bottom, right, top).
engine::GameObject& fill(engine::Scene& scene, engine::GameObject& parent, std::string name,
                         glm::vec4 inset = glm::vec4(0.0f));

/// A plain-colour image; `takes_pointer` false lets touches through to what lies below.
engine::Image& quad(engine::GameObject& object, glm::vec4 colour, bool takes_pointer = true);

/// A picture (resource path `art`, "UI/RedPacket/seal") drawn untinted.
engine::Image& picture(engine::GameObject& object, const char* art, bool takes_pointer = true);

/// A centred text that never takes the pointer itself: the button or panel under it does.
engine::Text& caption(engine::GameObject& object, std::string text, float size, glm::vec4 colour,
                      bool bold = false);

/// Gives `text` the dark outline, a tenth of its font size wide (at least 2 layout units).
engine::Text& outlined(engine::Text& text);

/// The button click sound, when the game has its audio manager.
void play_button_clip();

struct ButtonLook {
  glm::vec4 colour = kGreen;
  float font_size = 48.0f;
};

/// Buttons stand on a darker edge of this height: the face sits above it.
inline constexpr float kButtonEdge = 10.0f;

/// A button: a darker edge with the coloured face ("Face") above it and `text` ("Face/Text") on the face.
engine::Button& button(engine::Scene& scene, engine::GameObject& parent, std::string name, glm::vec2 anchor,
                       glm::vec2 offset, glm::vec2 size, const std::string& text, ButtonLook look,
                       std::function<void()> action);

/// A white entry box of at most 32 characters: the grey `hint` ("Placeholder") until something is
/// typed ("Text", in `colour`), both on the left.
engine::InputField& entry(engine::Scene& scene, engine::GameObject& parent, std::string name,
                          glm::vec2 anchor, glm::vec2 offset, glm::vec2 size, const std::string& hint,
                          glm::vec4 colour);

/// The height `text` takes when its lines break at `width`, with the font the interface is drawn with.
[[nodiscard]] float text_height(const engine::Text& text, float width);

/// Makes the widget of `text`, anchored to the top centre of its parent, as high as its text with
/// its top `top` layout units below the parent's top; returns where its bottom is.
float fit_below(engine::Text& text, float top);

}  // namespace widget_kit
