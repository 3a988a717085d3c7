/*
 * Draws real frames through GlRenderer in an offscreen window, saves them as PNG files and checks
 * pixels of the reloaded pictures. The fixture builds one small scene, and render_frame() draws it
 * with two texts over it and returns the screenshot's path. Expected positions come from the same
 * camera that drew the scene, so the tests compare projection and drawing with each other. Other
 * tests replace or drop the fixture's renderer, or make a window of their own. Without an OpenGL
 * context the tests are skipped, not failed.
 */
#include "engine/render/gl/gl_renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

#include "engine/render/camera.h"
#include "engine/render/directional_light.h"
#include "engine/render/estimated_font_metrics.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/screen.h"
#include "engine/render/text_layout.h"
#include "engine/render/window_geometry.h"
#include "engine/scene/scene.h"
#include "platform/window/window.h"
#include "support/gl_window.h"
#include "support/log_capture.h"
#include "support/paths.h"
#include "support/screenshot.h"
#include "support/temp_dir.h"

namespace {

using test_support::Picture;
using test_support::Rgb;

// The colour tests compare channels with each other because lighting changes the brightness of a
// material: a shaded red of (80, 10, 10) still counts as red, while white or grey does not.
bool is_red(Rgb c) { return c.r > 60 && c.r > 2 * c.g && c.r > 2 * c.b; }
bool is_blue(Rgb c) { return c.b > 60 && c.b > 2 * c.r && c.b > 2 * c.g; }
bool is_yellow(Rgb c) { return c.r > 60 && c.g > 60 && c.r > 2 * c.b && c.g > 2 * c.b; }
// Looser than the others, asking only for a lead of 10 over red and blue, as the table's green is
// lit and fairly muted.
bool is_green(Rgb c) { return c.g > 40 && c.g > c.r + 10 && c.g > c.b + 10; }

engine::Material material(glm::vec4 color) {
  engine::Material m;
  m.color = color;
  return m;
}

// The text is centred in its rect both ways, which the test of the text's position relies on.
engine::Text2D text_item(engine::Rect2D rect, std::string text, glm::vec4 color) {
  engine::TextStyle style;
  style.size = 40.0f;
  style.color = color;
  engine::Text2D item;
  item.rect = rect;
  item.runs = {{std::move(text), style}};
  item.align = engine::TextAlign::MiddleCenter;
  return item;
}

class GlRendererTest : public ::testing::Test {
 protected:
  static constexpr glm::ivec2 kScreen{540, 960};
  // Both centres have y = 0.5, equal to the radius, so the balls rest on the table plane at y = 0.
  static constexpr glm::vec3 kBallA{-1.0f, 0.5f, 0.0f};
  static constexpr glm::vec3 kBallB{1.2f, 0.5f, 0.5f};
  // Must match the sphere mesh, which is one unit across and drawn unscaled; probe() computes its
  // hits with this value.
  static constexpr float kRadius = 0.5f;

  void SetUp() override {
    platform::WindowCreation created = test_support::offscreen_window(kScreen);
    // A skip here returns before the renderer exists and the test body does not run, so the tests
    // can use renderer and camera without null checks.
    if (!created.window) GTEST_SKIP() << "no OpenGL 3.3 context can be made here: " << created.error;
    window = std::move(created.window);
    renderer = engine::GlRenderer::create(*window);
    ASSERT_NE(renderer, nullptr);
    build_scene();
  }

  void TearDown() override {
    renderer.reset();  // its GL objects go while the window's context exists
    window.reset();
  }

  void add_ball(const char* name, glm::vec3 position, glm::vec4 upper, glm::vec4 lower) {
    engine::GameObject& ball = scene.create(name);
    ball.transform().set_position(position);
    // The materials follow the mesh's slots: slot 0 is the upper half and slot 1 the lower, so
    // swapping them turns the ball's colours upside down.
    ball.add_component<engine::MeshRenderer>(engine::meshes::two_tone_sphere(),
                                             std::vector{material(upper), material(lower)});
  }

  void build_scene() {
    engine::GameObject& camera_object = scene.create("Main Camera");
    camera_object.set_tag("MainCamera");
    // The camera stands above the table and looks down at it, so a ball shows more of its upper
    // half than of its lower half. The probes have to allow for that.
    camera_object.transform().set_position({0, 3, -6});
    camera_object.transform().look_at({0, 0.5f, 0});
    camera = &camera_object.add_component<engine::Camera>();
    camera->set_clear_color({0.2f, 0.3f, 0.5f, 1.0f});

    engine::GameObject& sun = scene.create("Sun");
    sun.transform().set_euler_angles({50, -30, 0});
    sun.add_component<engine::DirectionalLight>();

    engine::GameObject& table = scene.create("Table");
    // The plane mesh is one unit square, so this makes a table 8 wide and 16 long.
    table.transform().set_local_scale({8, 1, 16});
    table.add_component<engine::MeshRenderer>(engine::meshes::plane(),
                                              std::vector{material({0.1f, 0.55f, 0.2f, 1})});

    add_ball("A", kBallA, {0.9f, 0.1f, 0.1f, 1}, {0.1f, 0.2f, 0.95f, 1});
    add_ball("B", kBallB, {0.95f, 0.85f, 0.1f, 1}, {0.9f, 0.1f, 0.1f, 1});

    engine::LineRenderer& line = scene.create("Aim").add_component<engine::LineRenderer>();
    // The line lies slightly above the table, at y = 0.05, so that the table's surface does not
    // hide it.
    line.set_positions({{-2.0f, 0.05f, -3.0f}, {-2.0f, 0.05f, 3.0f}});
    line.set_width(0.15f);
    scene.tick(0.0, 0.0);
  }

  // Draws one frame with the two texts on a dark band and returns where the screenshot went.
  std::filesystem::path render_frame() {
    engine::DrawList2D list;
    engine::Quad2D band;
    band.rect = kBand;
    band.color = {0.05f, 0.05f, 0.05f, 0.9f};
    // The band goes in before the texts because later items are drawn over earlier ones; added
    // last, it would cover them.
    list.add(band);
    list.add(text_item(kChinese, "你好世界", {1, 1, 0, 1}));
    list.add(text_item(kEnglish, "Hello Zubrolo", {0, 1, 1, 1}));
    renderer->begin_frame();
    // The scene comes before the 2D list so that the band and texts end up on top of it.
    renderer->draw_scene(scene, *camera);
    renderer->draw_2d(list);
    renderer->end_frame();
    // Kept in the build folder to look at; one file per test, as ctest runs them side by side.
    const std::filesystem::path folder = test_support::binary_dir() / "tests/engine/render/gl";
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    const std::filesystem::path path = folder / ("gl_renderer_" + test + ".png");
    // Saved only after end_frame(), when both layers are complete. A failure is recorded without
    // stopping, and the callers then stop at their own loaded() check.
    EXPECT_TRUE(renderer->save_screenshot(path));
    return path;
  }

  // Screen point of `offset` from a ball's centre, and whether the surface seen there is the upper half.
  std::pair<glm::vec2, bool> probe(glm::vec3 centre, glm::vec3 offset) const {
    // The point at `offset` lies inside the ball, so the camera sees the surface in front of it,
    // at another height. The ray back through the pixel finds that surface.
    const glm::vec2 point(camera->world_to_screen_point(centre + offset));
    const engine::Ray ray = camera->screen_to_world_ray(point);
    const glm::vec3 to_origin = ray.origin - centre;
    const float b = glm::dot(to_origin, ray.direction);
    // Nearer root of the ray and sphere equation for a direction of unit length. The root is real
    // only when the ray meets the ball, which holds for offsets shorter than kRadius because the
    // ray then passes through a point inside it.
    const float t = -b - std::sqrt(b * b - (glm::dot(to_origin, to_origin) - kRadius * kRadius));
    return {point, ray.point_at(t).y > centre.y};
  }

  // Screen rects have y growing upwards, so the band covers the top 160 rows of the screen and
  // both text rects lie within it.
  static constexpr engine::Rect2D kBand{{0, 800}, {540, 960}};
  static constexpr engine::Rect2D kChinese{{20, 890}, {520, 950}};
  static constexpr engine::Rect2D kEnglish{{20, 810}, {520, 870}};

  engine::FrameClock clock;
  // Built from clock, which must therefore be declared before it.
  engine::Scene scene{clock};
  std::unique_ptr<platform::Window> window;
  std::unique_ptr<engine::GlRenderer> renderer;
  // Points at the component inside scene, which owns it; set by build_scene().
  engine::Camera* camera = nullptr;
};

TEST_F(GlRendererTest, DrawsTheSceneAndTextIntoAFullSizeScreenshot) {
  const Picture picture(render_frame());
  ASSERT_TRUE(picture.loaded());
  EXPECT_EQ(picture.size(), kScreen) << "screenshots keep the full screen size, whatever the window's";

  std::set<std::tuple<int, int, int>> colours;
  for (int y = 0; y < kScreen.y; y += 4)
    for (int x = 0; x < kScreen.x; x += 4) {
      const Rgb c = picture.at({x, y});
      // Dividing by 32 leaves 8 levels per channel, so slight shading differences do not count as
      // separate colours. Every fourth pixel in each direction is enough for this check.
      colours.emplace(c.r / 32, c.g / 32, c.b / 32);
    }
  EXPECT_GE(colours.size(), 8u) << "the picture is nearly blank";

  EXPECT_TRUE(is_green(picture.at({270, 480}))) << "the table at the centre of the screen";
  // Just under the band, which starts at y = 800, and at the left edge, clear of the table. The
  // clear colour gives 0.2 * 255 = 51 for red and 0.5 * 255 = 127.5 for blue.
  const Rgb sky = picture.at({4, 780});
  EXPECT_NEAR(sky.r, 51, 3);
  EXPECT_NEAR(sky.b, 128, 3) << "the camera's clear colour above the table";
  // A point on the line itself, which runs along x = -2 from z = -3 to z = 3.
  const glm::vec2 line_point(camera->world_to_screen_point({-2.0f, 0.05f, 1.5f}));
  // The smallest channel must exceed 200, so a strongly coloured pixel cannot pass for white.
  EXPECT_GT(glm::min(picture.at(line_point).r, glm::min(picture.at(line_point).g, picture.at(line_point).b)),
            200)
      << "the white aim line";
}

// Drawn at the window's own size: the picture, and so the screenshot, is the window's pixels.
TEST(GlRendererAtWindowSizeTest, DrawsAndSavesAtTheWindowsPixelSize) {
  test_support::keep_gl_driver_loaded();
  platform::WindowSettings settings;
  settings.screen_size = {540, 960};
  settings.vsync = false;
  settings.draw_at_window_size = true;
  platform::WindowCreation created = platform::Window::create(settings);
  if (!created.window) GTEST_SKIP() << "no OpenGL 3.3 context can be made here: " << created.error;
  std::unique_ptr<engine::GlRenderer> renderer = engine::GlRenderer::create(*created.window);
  ASSERT_NE(renderer, nullptr);
  // Read once the window exists, because at window size the screen takes its size from the
  // window's drawable pixels and not from settings.screen_size.
  const glm::ivec2 screen = engine::Screen::size();
  engine::DrawList2D list;
  engine::Quad2D left;
  // Covers exactly the left half in screen units. If units and pixels disagreed, the red edge
  // would move and one of the two probes, at a quarter and three quarters of the width, could
  // fail.
  left.rect = {{0, 0}, {screen.x / 2.0f, static_cast<float>(screen.y)}};
  left.color = {1, 0, 0, 1};
  list.add(left);
  renderer->begin_frame();
  renderer->draw_2d(list);
  renderer->end_frame();
  const std::filesystem::path path =
      test_support::binary_dir() / "tests/engine/render/gl/gl_renderer_at_window_size.png";
  ASSERT_TRUE(renderer->save_screenshot(path));
  renderer.reset();

  const Picture picture(path);
  ASSERT_TRUE(picture.loaded());
  EXPECT_EQ(picture.size(), screen);
  EXPECT_EQ(picture.size(), engine::letterbox(settings.screen_size, created.window->drawable_size()).size)
      << "the window's pixels in the screen's shape";
  EXPECT_TRUE(is_red(picture.at({screen.x / 4, screen.y / 2})));
  EXPECT_FALSE(is_red(picture.at({screen.x * 3 / 4, screen.y / 2})));
}

TEST_F(GlRendererTest, BallsShowTheirTwoMaterialsWhereTheyProject) {
  const Picture picture(render_frame());
  ASSERT_TRUE(picture.loaded());
  const auto [a_top, a_top_upper] = probe(kBallA, {0, 0.3f, 0});
  // This aims at height 0.08, but seen from above the ray meets the front of the ball at roughly
  // 0.3. That is still below the equator at 0.5; a smaller offset could land on the upper half.
  const auto [a_low, a_low_upper] = probe(kBallA, {0, -0.42f, 0});
  ASSERT_TRUE(a_top_upper);
  ASSERT_FALSE(a_low_upper) << "the probe below the equator must see the lower half";
  EXPECT_TRUE(is_red(picture.at(a_top))) << "ball A's upper half is red";
  EXPECT_TRUE(is_blue(picture.at(a_low))) << "ball A's lower half is blue";
  const auto [b_top, b_top_upper] = probe(kBallB, {0, 0.3f, 0});
  ASSERT_TRUE(b_top_upper);
  EXPECT_TRUE(is_yellow(picture.at(b_top))) << "ball B's upper half is yellow";
  EXPECT_TRUE(is_yellow(picture.at(camera->world_to_screen_point(kBallB))))
      << "the centre shows the upper half from above";
}

TEST_F(GlRendererTest, TextIsDrawnInItsColourInsideItsRect) {
  const Picture picture(render_frame());
  ASSERT_TRUE(picture.loaded());
  // Counts the pixels in `rect` that match and writes their mean x to `centre_x`, which shows
  // where the glyphs lie without knowing their shapes.
  const auto count = [&](engine::Rect2D rect, auto is_text_colour, float& centre_x) {
    int found = 0;
    float sum_x = 0.0f;
    for (int y = static_cast<int>(rect.min.y); y < static_cast<int>(rect.max.y); ++y)
      for (int x = static_cast<int>(rect.min.x); x < static_cast<int>(rect.max.x); ++x)
        if (is_text_colour(picture.at({x, y}))) {
          ++found;
          sum_x += static_cast<float>(x);
        }
    // With no match the centre is 0, which avoids a division by zero and fails the centring check
    // as well.
    centre_x = found ? sum_x / static_cast<float>(found) : 0.0f;
    return found;
  };
  float chinese_centre = 0.0f;
  float english_centre = 0.0f;
  // The limits accept only nearly full-strength text colour, so faint glyph edges and the dark
  // band are left out of the count.
  const int chinese = count(
      kChinese, [](Rgb c) { return c.r > 200 && c.g > 200 && c.b < 80; }, chinese_centre);
  const int english = count(
      kEnglish, [](Rgb c) { return c.r < 80 && c.g > 200 && c.b > 200; }, english_centre);
  EXPECT_GT(chinese, 300) << "yellow Chinese glyphs";
  EXPECT_GT(english, 200) << "cyan English glyphs";
  // The rect runs from x = 20 to 520, so its middle is 270. The tolerance allows for glyphs with
  // uneven ink.
  EXPECT_NEAR(chinese_centre, 270.0f, 20.0f) << "centred in its rect";
  EXPECT_NEAR(english_centre, 270.0f, 20.0f) << "centred in its rect";
}

TEST_F(GlRendererTest, MeasuresWithTheRealFont) {
  engine::TextStyle style;
  style.size = 40.0f;
  const glm::vec2 chinese = renderer->text_measurer().measure({{"你好世界", style}}, 0.0f);
  // Four glyphs of 40 give 160.
  EXPECT_NEAR(chinese.x, 160.0f, 8.0f) << "CJK glyphs are one em wide";
  // Two glyphs take 80 and a third would need 120, more than the limit of 100, so the text takes
  // two lines and twice the height.
  const glm::vec2 wrapped = renderer->text_measurer().measure({{"你好世界", style}}, 100.0f);
  EXPECT_NEAR(wrapped.y, 2.0f * chinese.y, 0.5f) << "two characters a line";
}

TEST_F(GlRendererTest, InterfaceLayoutMeasuresWithItsFontWhileItLives) {
  engine::TextStyle style;
  style.size = 40.0f;
  const std::vector<engine::TextRun> runs{{"Privacy Policy", style}};
  // layout_text is given the shared interface metrics and must agree exactly with the renderer's
  // own measurer, or laid-out text would not fit what is drawn.
  EXPECT_EQ(engine::layout_text(runs, 0.0f, 1.0f, engine::interface_font_metrics()).size,
            renderer->text_measurer().measure(runs, 0.0f));
  // Dropping the renderer must also withdraw its font from the shared metrics, which would
  // otherwise refer to a destroyed object. TearDown's later reset of the empty pointer does
  // nothing.
  renderer.reset();
  const engine::EstimatedFontMetrics estimate;
  EXPECT_FLOAT_EQ(engine::interface_font_metrics().width("Privacy Policy", style),
                  estimate.width("Privacy Policy", style))
      << "the estimate once the renderer is gone";
}

TEST_F(GlRendererTest, PicturedQuadsComeThroughTheResolver) {
  const test_support::TempDir temp;
  const std::filesystem::path& folder = temp.path();
  SDL_Surface* magenta = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(magenta, nullptr, SDL_MapRGBA(magenta->format, 255, 0, 255, 255));
  ASSERT_EQ(IMG_SavePNG(magenta, (folder / "Dot.png").c_str()), 0);
  SDL_FreeSurface(magenta);
  engine::GlRendererSettings settings;
  // Only one name resolves; any other returns nullopt, which is how a resolver reports a missing
  // picture.
  settings.pictures = [&](std::string_view picture) -> std::optional<std::filesystem::path> {
    if (picture == "UI/Dot") return folder / "Dot.png";
    return std::nullopt;
  };
  // The new renderer is built before the assignment destroys the fixture's one, so for a moment
  // both use the same window.
  renderer = engine::GlRenderer::create(*window, settings);
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(renderer->text_measurer().picture_size("UI/Dot"), glm::ivec2(4, 4));

  engine::DrawList2D list;
  engine::Quad2D dot;
  dot.rect = {{10, 10}, {60, 60}};
  dot.picture = "UI/Dot";
  list.add(dot);
  engine::Quad2D missing = dot;
  missing.rect = {{100, 10}, {150, 60}};
  missing.picture = "UI/Missing";
  // Green differs from the picture's magenta, so the pixel check can tell a plain coloured quad
  // from one that reused the first picture.
  missing.color = {0, 1, 0, 1};
  list.add(missing);
  const test_support::LogCapture log;
  // Two frames, because a report made on each draw would give two log lines instead of one.
  for (int frame = 0; frame < 2; ++frame) {
    renderer->begin_frame();
    renderer->draw_2d(list);
    renderer->end_frame();
  }
  const auto errors = log.lines(engine::LogType::Error);
  EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                          [](const std::string& line) { return line.find("UI/Missing") != std::string::npos; }),
            1)
      << "the missing picture is reported once";
  ASSERT_TRUE(renderer->save_screenshot(folder / "shot.png"));
  const Picture picture(folder / "shot.png");
  ASSERT_TRUE(picture.loaded());
  // Both sample points are the centres of their 50-pixel quads, away from filtered edges, so the
  // colours can be compared exactly.
  EXPECT_EQ(picture.at({35, 35}), Rgb(255, 0, 255));
  EXPECT_EQ(picture.at({125, 35}), Rgb(0, 255, 0)) << "a missing picture leaves its colour";
}

}  // namespace
