#pragma once
// A scene with one canvas over a 1080x1920 screen (one layout unit per pixel, origin at the
// screen's centre), an input stage and an event system, and helpers to place widgets and tap.

#include <gtest/gtest.h>

#include <string>

#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/input.h"
#include "engine/ui/rect_layout.h"

namespace ui_test {

class UiScene : public ::testing::Test {
 protected:
  UiScene() {
    engine::Input::reset();
    engine::Screen::set_size({1080, 1920});
    scene.add_hook(engine::FrameStage::Input, [] { engine::Input::begin_frame(); });
    canvas_object.add_component<engine::Canvas>();
    scene.create("EventSystem").add_component<engine::EventSystem>();
  }
  ~UiScene() override {
    engine::Input::reset();
    engine::Screen::set_size({1080, 1920});
  }

  /// An object with a rect layout of `size` whose centre sits `offset` from the parent's centre.
  engine::GameObject& widget(const std::string& name, glm::vec2 offset, glm::vec2 size,
                             engine::GameObject* parent = nullptr) {
    engine::GameObject& object = scene.create(name, &(parent ? *parent : canvas_object).transform());
    auto& layout = object.add_component<engine::RectLayout>();
    layout.set_size_delta(size);
    layout.set_anchored_position(offset);
    return object;
  }
  /// A widget with a plain image, so that the pointer hits it.
  engine::GameObject& panel(const std::string& name, glm::vec2 offset, glm::vec2 size,
                            engine::GameObject* parent = nullptr) {
    engine::GameObject& object = widget(name, offset, size, parent);
    object.add_component<engine::Image>();
    return object;
  }

  static engine::RectLayout& layout_of(engine::GameObject& object) {
    return *object.get_component<engine::RectLayout>();
  }

  /// A screen point `offset` pixels from the screen's centre.
  static glm::vec2 at(glm::vec2 offset) { return glm::vec2(540.0f, 960.0f) + offset; }

  void frame() { scene.tick(1.0 / 60.0, 1.0 / 60.0); }
  void pointer(engine::PointerAction action, glm::vec2 offset) {
    engine::Input::feed({action, at(offset)});
    frame();
  }
  /// Down and up at `offset`, a frame each.
  void tap(glm::vec2 offset) {
    pointer(engine::PointerAction::Down, offset);
    pointer(engine::PointerAction::Up, offset);
  }

  engine::FrameClock clock;
  engine::Scene scene{clock};
  engine::GameObject& canvas_object = scene.create("Canvas");
};

}  // namespace ui_test
