// The texts a player reads over the game stand out on every theme: each HUD text's colour against
// every colour that may lie behind it (the theme's sky picture where the HUD sits, its table, the
// plate the text stands on), or against its outline where it has one.

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "engine/render/mesh_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/game_scene_fixture.h"
#include "game/screens/text_backing.h"
#include "support/paths.h"
#include "support/screenshot.h"

namespace {

constexpr float kReadableContrast = 4.5f;
constexpr int kThemes = 5;
// The HUD sits over the top third of the screen, where the sky picture is.
constexpr float kHudShareOfSky = 0.34f;

struct HudText {
  const char* parent;
  const char* name;
};

// Every text shown over the game while it is played.
constexpr HudText kHudTexts[] = {
    {"Canvas", "MaxScoreCaption"},
    {"Canvas", "MaxScore"},
    {"Canvas", "ScoreCaption"},
    {"Canvas", "Score"},
    {"CanPlayBall", "BallNumCaption"},
    {"CanPlayBall", "BallNum"},
    {"PlayerLevelText", "Text"},
    {"PlayerNextLevelText", "Text"},
    {"Canvas", "FpsDisplay"},
    {"PaoMaDeng", "Tips"},
    {"TipsFather", "Tips"},
    {"TipsBG", "TipsText"},
};

// The distinct colours of the top of a theme's sky picture, each channel in 32 steps.
std::vector<glm::vec3> skyColours(int theme) {
  const test_support::Picture sky(test_support::source_dir() / "resources/UI/Background" /
                                  ("bg" + std::to_string(theme) + ".png"));
  EXPECT_TRUE(sky.loaded()) << "sky of theme " << theme;
  if (!sky.loaded()) return {};
  const glm::vec2 size(sky.size());
  std::vector<glm::ivec3> seen;
  static_cast<void>(sky.count({{0.0f, size.y * (1.0f - kHudShareOfSky)}, size}, [&](test_support::Rgb c) {
    const glm::ivec3 step = c / 8;
    if (std::find(seen.begin(), seen.end(), step) == seen.end()) seen.push_back(step);
    return false;
  }));
  std::vector<glm::vec3> colours;
  for (const glm::ivec3 step : seen) colours.push_back((glm::vec3(step) * 8.0f + 4.0f) / 255.0f);
  return colours;
}

class HudContrastTest : public game_test::GameSceneFixture {
 protected:
  engine::Text* hudText(const HudText& wanted) {
    for (const auto& object : scene.objects()) {
      const engine::Transform* parent = object->transform().parent();
      if (object->name() == wanted.name && parent && parent->game_object().name() == wanted.parent)
        return object->get_component<engine::Text>();
    }
    return nullptr;
  }

  // What may lie behind `text` on theme `theme`: the sky, every colour of the table, and the
  // plate under the text if there is one.
  std::vector<glm::vec3> backdrops(const engine::Text& text, int theme) {
    std::vector<glm::vec3> colours = skyColours(theme);
    const auto first = controller().tableMaterials.begin() + 4 * (theme - 1);
    for (auto it = first; it != first + 4; ++it) colours.push_back(glm::vec3(it->color));
    const engine::Transform* parent = text.transform().parent();
    if (const auto* plate = parent ? parent->game_object().get_component<engine::Image>() : nullptr) {
      const glm::vec4 c = plate->color();
      for (const glm::vec3 under : std::vector<glm::vec3>(colours))
        colours.push_back(glm::mix(under, glm::vec3(c), c.a));
    }
    return colours;
  }

  static float worstContrast(glm::vec3 colour, const std::vector<glm::vec3>& behind) {
    float worst = 21.0f;
    for (const glm::vec3 c : behind) worst = std::min(worst, contrastRatio(colour, c));
    return worst;
  }
};

TEST_F(HudContrastTest, EveryHudTextReadsOnEveryTheme) {
  build();
  for (int theme = 1; theme <= kThemes; ++theme) {
    for (const HudText& wanted : kHudTexts) {
      const engine::Text* text = hudText(wanted);
      ASSERT_NE(text, nullptr) << wanted.parent << "/" << wanted.name;
      const glm::vec3 colour(text->color());
      const float bare = worstContrast(colour, backdrops(*text, theme));
      const bool outlined = text->outline().width >= 2.0f && text->outline().color.a >= 1.0f;
      const float shown = outlined ? contrastRatio(colour, glm::vec3(text->outline().color)) : bare;
      std::cout << "theme " << theme << " " << wanted.parent << "/" << wanted.name << ": bare " << bare
                << ", shown " << shown << "\n";
      EXPECT_GE(shown, kReadableContrast) << wanted.parent << "/" << wanted.name << " on theme " << theme;
    }
  }
}

}  // namespace
