/*
 * Adds offscreen drawing to the game scene fixture, so that a test can drive the game, call
 * shoot() and examine the pixels. Each shot is saved as a file and read back as a Picture.
 */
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
    const std::string no_gl = gl.open(screen_, resources);
    // Where no GL context can be opened, the test is skipped with the reason rather than failed.
    // TearDown still runs after a skip.
    if (!no_gl.empty()) GTEST_SKIP() << no_gl;
    ASSERT_NE(gl.renderer(), nullptr);
  }

  void TearDown() override {
    // Closes in the reverse order of SetUp, so the GL side goes before the scene it drew.
    gl.close();
    GameSceneFixture::TearDown();
  }

  // Draws the 3D scene first and the 2D list over it. It does not advance the game, so two shots
  // without a tick between them differ only by what the test changed.
  std::unique_ptr<test_support::Picture> shoot(const std::string& name) {
    engine::GlRenderer& renderer = *gl.renderer();
    renderer.begin_frame();
    if (const engine::Camera* camera = engine::Camera::main(scene)) renderer.draw_scene(scene, *camera);
    renderer.draw_2d(engine::build_draw_list(scene, renderer.text_measurer()));
    renderer.end_frame();
    const std::filesystem::path path = test_support::binary_dir() / "tests/game" / (prefix_ + "_" + name + ".png");
    EXPECT_TRUE(renderer.save_screenshot(path));
    return std::make_unique<test_support::Picture>(path);
  }

  // Declared before gl, so it is destroyed after the window that was opened with it.
  const engine::Resources resources{{}};
  test_support::OffscreenGl gl;

 private:
  std::string prefix_;
  glm::ivec2 screen_;
};

}  // namespace game_test
