/*
 * Checks the list of quads and texts that build_draw_list makes from a scene: which items appear,
 * in what order, and which settings they carry. Items listed earlier are drawn first and so lie
 * underneath. The fixture builds canvases and named panels, and draw() makes a fresh list from the
 * scene's current state. Text is measured through the NullRenderer, so the caret position can be
 * worked out from estimated widths.
 */
#include "engine/ui/ui_draw.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "engine/render/null_renderer.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "ui_scene.h"

namespace {

// Each image's picture names it, so the drawing order reads as a list of names.
std::vector<std::string> pictures(const engine::DrawList2D& list) {
  std::vector<std::string> out;
  // An item that is not a quad is entered as "text", so texts cannot be told apart by this list.
  for (const engine::DrawItem2D& item : list.items)
    out.push_back(std::holds_alternative<engine::Quad2D>(item) ? std::get<engine::Quad2D>(item).picture
                                                               : "text");
  return out;
}

class UiDrawTest : public ui_test::UiScene {
 protected:
  // Uses one string as both object name and picture, which is what lets pictures() identify the
  // panel in the list.
  engine::GameObject& named_panel(const std::string& name, engine::GameObject* parent = nullptr) {
    engine::GameObject& object = panel(name, {0, 0}, {100, 100}, parent);
    object.get_component<engine::Image>()->set_picture(name);
    return object;
  }
  // Makes a root canvas beside the fixture's own one; panels land on it only when it is passed as
  // their parent.
  engine::GameObject& canvas(const std::string& name, engine::CanvasRenderMode mode, int order,
                             float distance) {
    engine::GameObject& object = scene.create(name);
    auto& canvas = object.add_component<engine::Canvas>();
    canvas.set_render_mode(mode);
    canvas.set_sort_order(order);
    canvas.set_plane_distance(distance);
    return object;
  }
  [[nodiscard]] engine::DrawList2D draw() { return engine::build_draw_list(scene, measurer); }

  // Must stay above measurer, which refers to an object reached through this renderer.
  engine::NullRenderer renderer;
  const engine::TextMeasurer& measurer = renderer.text_measurer();
};

TEST_F(UiDrawTest, CanvasesBackToFrontAndChildrenOverParents) {
  using Mode = engine::CanvasRenderMode;
  // Created in an order unlike the drawing order, so creation order alone cannot give the expected
  // list. Camera canvases come before overlays. Among them the sort order decides first, then the
  // larger distance: far (0, 100), near (0, 10), and then later (1, 500), although it is the
  // farthest away.
  engine::GameObject& overlay_top = canvas("overlay top", Mode::ScreenSpaceOverlay, 10, 0);
  engine::GameObject& near_camera = canvas("near camera", Mode::ScreenSpaceCamera, 0, 10);
  engine::GameObject& far_camera = canvas("far camera", Mode::ScreenSpaceCamera, 0, 100);
  engine::GameObject& later_camera = canvas("later camera", Mode::ScreenSpaceCamera, 1, 500);

  engine::GameObject& parent = named_panel("parent");
  named_panel("child", &parent);
  // An inactive panel must leave no item, so "hidden" is absent from the list below.
  named_panel("hidden", &parent).set_active(false);
  named_panel("sibling");
  named_panel("top", &overlay_top);
  named_panel("near", &near_camera);
  named_panel("far", &far_camera);
  named_panel("later", &later_camera);

  EXPECT_EQ(pictures(draw()),
            (std::vector<std::string>{"far", "near", "later", "parent", "child", "sibling", "top"}));
  far_camera.get_component<engine::Canvas>()->set_enabled(false);
  EXPECT_EQ(pictures(draw()).front(), "near") << "a disabled canvas draws nothing";
}

TEST_F(UiDrawTest, ImagesCarryTheirSettingsAndRotation) {
  engine::GameObject& object = named_panel("bar");
  auto& image = *object.get_component<engine::Image>();
  image.set_color({0.2f, 0.4f, 0.6f, 0.8f});
  image.set_slice_border({4, 5, 6, 7});
  image.set_fill(engine::FillMethod::Radial360, 2);
  image.set_fill_amount(0.25f);
  object.transform().set_local_euler_angles({0, 0, 30});

  const engine::DrawList2D list = draw();
  const auto& quad = std::get<engine::Quad2D>(list.items.at(0));
  // The rect is the unrotated one, 540 - 50 by 960 - 50; the rotation travels separately in
  // rotation_degrees.
  EXPECT_EQ(quad.rect.min, glm::vec2(490, 910));
  EXPECT_EQ(quad.color, glm::vec4(0.2f, 0.4f, 0.6f, 0.8f));
  EXPECT_EQ(quad.slice_border, glm::vec4(4, 5, 6, 7));
  EXPECT_EQ(quad.fill_method, engine::FillMethod::Radial360);
  EXPECT_EQ(quad.fill_origin, 2);
  EXPECT_FLOAT_EQ(quad.fill_amount, 0.25f);
  EXPECT_NEAR(quad.rotation_degrees, 30.0f, 1e-3f);

  image.set_fill(engine::FillMethod::Horizontal, 3);  // logged; no such origin
  // A bad origin falls back to 0 and does not keep the earlier 2.
  EXPECT_EQ(image.fill_origin(), 0);
  image.set_fill_amount(0.0f);
  EXPECT_TRUE(draw().items.empty()) << "an empty fill draws nothing";
}

TEST_F(UiDrawTest, TextCarriesItsOutlineFadedWithIt) {
  engine::GameObject& label = widget("label", {0, 0}, {400, 60});
  auto& text = label.add_component<engine::Text>();
  text.set_text("Score");
  // A separate list taken before the outline is set, to show the default.
  const engine::DrawList2D plain = draw();
  EXPECT_EQ(std::get<engine::Text2D>(plain.items.at(0)).outline.width, 0.0f) << "none unless asked";
  text.set_outline({0.1f, 0.0f, 0.2f, 1.0f}, 4.0f);
  // Text alpha multiplies the outline's own alpha, 1.0 * 0.5 = 0.5, and leaves its red, green and
  // blue as they were.
  text.set_alpha(0.5f);
  const engine::DrawList2D list = draw();
  const auto& drawn = std::get<engine::Text2D>(list.items.at(0));
  EXPECT_EQ(drawn.outline.width, 4.0f) << "layout units are pixels on the reference screen";
  EXPECT_EQ(drawn.outline.color, glm::vec4(0.1f, 0.0f, 0.2f, 0.5f)) << "fades with the text";
  text.set_outline({0.0f, 0.0f, 0.0f, 1.0f}, -3.0f);
  EXPECT_EQ(text.outline().width, 0.0f) << "a negative width draws none";
}

TEST_F(UiDrawTest, TextCarriesItsRunsAndAFocusedFieldShowsACaret) {
  engine::GameObject& box = named_panel("box");
  box.get_component<engine::RectLayout>()->set_size_delta({400, 60});
  auto& field = box.add_component<engine::InputField>();
  engine::GameObject& label = widget("label", {0, 0}, {400, 60}, &box);
  auto& text = label.add_component<engine::Text>();
  text.set_alignment(engine::TextAlign::MiddleLeft);
  text.set_font_size(20.0f);
  field.set_text_component(&text);
  field.set_text("abcd");

  // Not focused yet, so the list holds just the box and its text. Checking the names first also
  // ensures that index 1 exists and is a text.
  engine::DrawList2D list = draw();
  ASSERT_EQ(pictures(list), (std::vector<std::string>{"box", "text"}));
  const auto& drawn = std::get<engine::Text2D>(list.items[1]);
  EXPECT_EQ(drawn.align, engine::TextAlign::MiddleLeft);
  EXPECT_EQ(drawn.runs.at(0).text, "abcd");
  EXPECT_EQ(drawn.runs.at(0).style.size, 20.0f);

  field.focus();
  // Assigning the new list replaces the items that drawn refers to, so drawn must not be used from
  // here on.
  list = draw();
  // The caret is inserted between the box and the text, which moves the text to index 2.
  ASSERT_EQ(pictures(list), (std::vector<std::string>{"box", "", "text"}));
  // The label spans x 340..740; "abcd" at 20 px is estimated 44 px wide.
  const auto& caret = std::get<engine::Quad2D>(list.items[1]);
  // The caret stands after the last character: 340 + 4 * 0.55 * 20 = 384. This holds for
  // left-aligned text, hence the alignment set above.
  EXPECT_FLOAT_EQ(caret.rect.min.x, 384.0f);
  // Only the middle is checked, so the caret's height may change as long as it stays centred on
  // the line.
  EXPECT_NEAR((caret.rect.min.y + caret.rect.max.y) * 0.5f, 960.0f, 1e-3f);
}

}  // namespace
