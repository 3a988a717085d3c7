#pragma once
// The assembled game scene drawn by the GL renderer offscreen at a screen size (by default
// 1080x1920), its shots kept in the build folder as tests/game/<prefix>_<name>.png.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "engine/render/camera.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/resources/resources.h"
#include "engine/ui/ui_draw.h"
#include "game/game_scene_fixture.h"
#include "platform/window/window.h"
#include "support/gl_window.h"
#include "support/paths.h"
#include "support/screenshot.h"

namespace game_test {

class GameScreenshotFixture : public GameSceneFixture {
 protected:
  explicit GameScreenshotFixture(std::string prefix, glm::ivec2 screen = {1080, 1920})
      : prefix_(std::move(prefix)), screen_(screen) {}

  void SetUp() override {
    GameSceneFixture::SetUp();
    const std::string no_gl = test_support::open_offscreen(screen_, resources, window, renderer);
    if (!window) GTEST_SKIP() << "no OpenGL 3.3 context can be made here: " << no_gl;
    ASSERT_NE(renderer, nullptr);
  }

  void TearDown() override {
    renderer.reset();  // its GL objects go while the window's context exists
    window.reset();
    GameSceneFixture::TearDown();
  }

  std::unique_ptr<test_support::Picture> shoot(const std::string& name) {
    renderer->begin_frame();
    if (const engine::Camera* camera = engine::Camera::main(scene)) renderer->draw_scene(scene, *camera);
    renderer->draw_2d(engine::build_draw_list(scene, renderer->text_measurer()));
    renderer->end_frame();
    const std::filesystem::path path = test_support::binary_dir() / "tests/game" / (prefix_ + "_" + name + ".png");
    EXPECT_TRUE(renderer->save_screenshot(path));
    return std::make_unique<test_support::Picture>(path);
  }

  const engine::Resources resources{{}};
  std::unique_ptr<platform::Window> window;
  std::unique_ptr<engine::GlRenderer> renderer;

 private:
  std::string prefix_;
  glm::ivec2 screen_;
};

}  // namespace game_test
