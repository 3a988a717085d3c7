#pragma once
// For the screenshot tests of windows: every text a window shows is set, drawn (pixels of its own
// colour inside its rect), fits its box, and stands out from what is drawn behind it.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render/text_layout.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/text.h"
#include "game/screens/text_backing.h"
#include "support/screenshot.h"

namespace screenshot_texts {

/// The colour `text` is drawn in, 0..255 a channel.
inline test_support::Rgb drawnColour(const engine::Text& text) {
  const std::vector<engine::TextRun>& runs = text.runs();
  const glm::vec3 colour = runs.empty() ? glm::vec3(text.color()) : glm::vec3(runs.front().style.color);
  return test_support::Rgb(glm::round(colour * 255.0f));
}

inline bool near(test_support::Rgb a, test_support::Rgb b, int tolerance) {
  return std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance &&
         std::abs(a.b - b.b) < tolerance;
}

/// Whether `text` laid out at its box's width takes no more lines than the box holds, on a screen
/// `screen_width` pixels wide (the layout is 1080 wide).
inline bool fits(const engine::Text& text, engine::Rect2D box, int screen_width) {
  const float scale = static_cast<float>(screen_width) / 1080.0f;
  const engine::TextLayout laid_out = engine::layout_text(
      text.runs(), (box.max.x - box.min.x) / scale, text.line_spacing(), engine::interface_font_metrics());
  if (laid_out.lines.empty()) return true;
  float height = 0.0f;
  for (const auto& line : laid_out.lines) height += line.height * text.line_spacing();
  return height * scale <= box.max.y - box.min.y + 0.5f;
}

/// The commonest colour of `rect` that is not near `text`'s: what the text stands on.
inline glm::vec3 backdropOf(const test_support::Picture& picture, engine::Rect2D rect,
                            test_support::Rgb text) {
  std::map<std::tuple<int, int, int>, int> counts;
  test_support::Rgb best{0};
  int most = 0;
  static_cast<void>(picture.count(rect, [&](test_support::Rgb c) {
    if (near(c, text, 90)) return false;
    const int seen = ++counts[{c.r / 8, c.g / 8, c.b / 8}];
    if (seen > most) {
      most = seen;
      best = c;
    }
    return false;
  }));
  return glm::vec3(best) / 255.0f;
}

/// Every text shown under `window` is set, drawn and fits its box; with `readable`, it also has a
/// contrast of at least 4.5:1 with what lies behind it. At least `least_texts` of them.
inline void expectTextsDrawn(engine::GameObject& window, const test_support::Picture& picture,
                             int least_texts, bool readable = false) {
  int drawn = 0;
  for (engine::Text* text : window.get_components_in_children<engine::Text>(false)) {
    if (text->text().empty()) continue;
    const test_support::Rgb wanted = drawnColour(*text);
    const engine::Rect2D rect = *engine::layout_screen_rect(text->game_object());
    const int pixels = picture.count(rect, [wanted](test_support::Rgb c) { return near(c, wanted, 40); });
    const std::string what = text->game_object().name() + " \"" + text->text() + "\"";
    EXPECT_GT(pixels, 20) << what << " is not drawn";
    EXPECT_TRUE(fits(*text, rect, picture.size().x)) << what << " takes more lines than its box holds";
    if (readable) {
      EXPECT_GE(contrastRatio(glm::vec3(wanted) / 255.0f, backdropOf(picture, rect, wanted)), 4.5f)
          << what << " is hard to read on what lies behind it";
    }
    ++drawn;
  }
  EXPECT_GE(drawn, least_texts) << window.name();
}

}  // namespace screenshot_texts
