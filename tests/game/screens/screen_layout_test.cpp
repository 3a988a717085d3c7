// The game screen at the phone and tablet shapes, in either language: the HUD's controls, the table
// and the target ball as the camera shows them overlap nothing and stay on the screen, and every
// panel and window fits the screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render/mesh_renderer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_layout.h"
#include "game/game_scene_fixture.h"
#include "game/screens/pao_ma_deng_manager.h"
#include "game/screens/ui_manager.h"
#include "game/ui_test_support.h"
#include "phonewheel/phone_wheel_manager.h"
#include "phonewheel/wheel_window.h"
#include "redpacket/red_envelope_manager.h"

namespace {

using Polygon = std::vector<glm::vec2>;  // convex, counter-clockwise, screen pixels

float cross(glm::vec2 o, glm::vec2 a, glm::vec2 b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

Polygon convex_hull(std::vector<glm::vec2> points) {
  std::sort(points.begin(), points.end(),
            [](glm::vec2 a, glm::vec2 b) { return std::tie(a.x, a.y) < std::tie(b.x, b.y); });
  if (points.size() < 3) return points;
  Polygon hull(2 * points.size());
  std::size_t k = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], points[i]) <= 0.0f) --k;
    hull[k++] = points[i];
  }
  for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i]) <= 0.0f) --k;
    hull[k++] = points[i];
  }
  hull.resize(k - 1);
  return hull;
}

Polygon box(const engine::Rect2D& rect) {
  return {rect.min, {rect.max.x, rect.min.y}, rect.max, {rect.min.x, rect.max.y}};
}

// How deep two convex outlines run into each other, in pixels (0 when apart): the least overlap of
// their projections on the normals of their edges.
float overlap_depth(const Polygon& a, const Polygon& b) {
  float depth = std::numeric_limits<float>::max();
  for (const Polygon* edges : {&a, &b})
    for (std::size_t i = 0; i < edges->size(); ++i) {
      const glm::vec2 edge = (*edges)[(i + 1) % edges->size()] - (*edges)[i];
      if (glm::length(edge) < 1e-3f) continue;
      const glm::vec2 axis = glm::normalize(glm::vec2(-edge.y, edge.x));
      const auto span = [axis](const Polygon& p) {
        float low = std::numeric_limits<float>::max();
        float high = std::numeric_limits<float>::lowest();
        for (const glm::vec2 v : p) {
          low = std::min(low, glm::dot(v, axis));
          high = std::max(high, glm::dot(v, axis));
        }
        return glm::vec2(low, high);
      };
      const glm::vec2 sa = span(a);
      const glm::vec2 sb = span(b);
      depth = std::min(depth, std::min(sa.y, sb.y) - std::max(sa.x, sb.x));
      if (depth <= 0.0f) return 0.0f;
    }
  return depth;
}

// Pixels by which `outline` stands out of the screen (0 when it lies inside).
float off_screen(const Polygon& outline, glm::vec2 screen) {
  float worst = 0.0f;
  for (const glm::vec2 v : outline) worst = std::max({worst, -v.x, -v.y, v.x - screen.x, v.y - screen.y});
  return worst;
}

// One thing on the screen and its outline. Parts of one group stand together by design (the
// red-packet corner's glow behind its button, the target ball behind the table).
struct Part {
  std::string name;
  Polygon outline;
  std::string group;
};

struct Layout {
  glm::ivec2 screen;
  const char* language;
};

void PrintTo(const Layout& layout, std::ostream* out) {
  *out << layout.screen.x << "x" << layout.screen.y << " " << layout.language;
}

class ScreenLayoutTest : public game_test::GameSceneFixture, public ::testing::WithParamInterface<Layout> {
 protected:
  void SetUp() override {
    game_test::GameSceneFixture::SetUp();
    engine::Screen::set_size(GetParam().screen);
  }
  void TearDown() override {
    engine::Screen::set_size({1080, 1920});
    game_test::GameSceneFixture::TearDown();
  }

  /// The layout box of the widget at `path`.
  Part widget(std::string name, const std::string& path, std::string group = "") {
    engine::GameObject* object = scene.find(path);
    EXPECT_NE(object, nullptr) << path;
    const std::optional<engine::Rect2D> rect = object ? engine::layout_screen_rect(*object) : std::nullopt;
    return {std::move(name), rect ? box(*rect) : Polygon{}, std::move(group)};
  }

  /// The outline of every mesh of `object` and its children as the main camera shows it.
  Part projected(std::string name, engine::GameObject& object) {
    std::vector<glm::vec2> points;
    for (engine::MeshRenderer* renderer : object.get_components_in_children<engine::MeshRenderer>())
      for (const engine::MeshVertex& vertex : renderer->mesh()->vertices)
        points.push_back(screenOf(renderer->transform().transform_point(vertex.position)));
    EXPECT_GE(points.size(), 3u) << name << " is drawn";
    return {std::move(name), convex_hull(points), "scene"};
  }

  /// Everything shown during play: the HUD with the red-packet corner and the wheel button up,
  /// and the table and the target ball.
  std::vector<Part> playScreen() {
    startGame();
    EXPECT_TRUE(tickUntil([this] { return static_cast<bool>(controller().targetBall); })) << "a target ball";
    tick(60);  // the target ball grows to its size
    game->uiManager.showRedOther();
    kavo::RedEnvelopeManager& packets = *kavo::RedEnvelopeManager::Instance;
    for (auto* shown : {&packets.RedEnvelope, &packets.getCash, &packets.getAD, &packets.cashRecordBtn})
      (*shown)->set_active(true);
    PaoMaDengManager::Instance->obj->set_active(true);
    PhoneWheel::PhoneWheelManager::Instance->WheelBtn->game_object().set_active(true);
    const std::string cash = "Canvas/TopBand/RedEnvelope/GetCash";
    return {widget("best caption", "Canvas/MaxScoreCaption"),
            widget("best score", "Canvas/MaxScore"),
            widget("score caption", "Canvas/ScoreCaption"),
            widget("score", "Canvas/Score"),
            widget("balls left", "Canvas/CanPlayBall"),
            widget("level bar", "Canvas/PlayerLevel"),
            widget("marquee", "Canvas/PaoMaDeng"),
            widget("stop button", "Canvas/TopBand/StopBtn"),
            widget("red-packet glow", "Canvas/TopBand/RedOther", "corner"),
            widget("get-cash button", cash, "corner"),
            widget("cash plate", cash + "/CashNumPlate", "corner"),
            widget("cash record button", cash + "/CashRecordBtn", "corner"),
            widget("video red-packet button", cash + "/GetAD", "corner"),
            widget("wheel button", "Canvas/Wheel/WheelBtn"),
            widget("sound button", "Canvas/SoundBtn"),
            widget("music button", "Canvas/MusicBtn"),
            widget("universal button", "Canvas/UniversalBallBtn"),
            widget("boom button", "Canvas/BoomBallBtn"),
            widget("fps", "Canvas/FpsDisplay"),
            projected("table", game->table),
            projected("target ball", *controller().targetPlace)};
  }

  [[nodiscard]] std::string where() const {
    return std::to_string(GetParam().screen.x) + "x" + std::to_string(GetParam().screen.y) + " " +
           GetParam().language;
  }

  ui_test::LanguageScope language{GetParam().language};
};

TEST_P(ScreenLayoutTest, NothingOnThePlayScreenLiesOverAnythingElseOrOffTheScreen) {
  const std::vector<Part> parts = playScreen();
  const glm::vec2 screen(GetParam().screen);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    EXPECT_LE(off_screen(parts[i].outline, screen), 0.5f)
        << parts[i].name << " stands " << off_screen(parts[i].outline, screen) << " px off the screen at "
        << where();
    for (std::size_t j = 0; j < i; ++j) {
      if (!parts[i].group.empty() && parts[i].group == parts[j].group) continue;
      const float depth = overlap_depth(parts[i].outline, parts[j].outline);
      EXPECT_LE(depth, 0.5f) << parts[i].name << " lies " << depth << " px over " << parts[j].name << " at "
                             << where();
    }
  }
}

// Every widget of the game's panels and prompts and of the red-packet and wheel windows, shown at rest.
TEST_P(ScreenLayoutTest, EveryPanelAndWindowFitsTheScreen) {
  GameScene& built = build();
  tick();
  UIManager& ui = built.uiManager;
  ui.handlePrivacy();
  kavo::RedEnvelopeManager& packets = *kavo::RedEnvelopeManager::Instance;
  PhoneWheel::WheelWindow& wheel = *PhoneWheel::PhoneWheelManager::Instance->PhoneWheelWindow;
  const std::vector<engine::GameObject*> windows{
      ui.losePanel.get(),     ui.stopPanel.get(),       &built.levelPanel,      ui.privacyCanvas.get(),
      packets.waitOpen.get(), packets.haveOpen.get(),   packets.cashTips.get(), packets.fillInfo.get(),
      packets.SubInfo.get(),  packets.cashRecord.get(), &wheel.game_object()};
  wheel.WheelWindowObj->transform().set_local_scale(glm::vec3(1.0f));
  for (engine::GameObject* window : windows) window->set_active(true);
  const glm::vec2 screen(GetParam().screen);
  int checked = 0;
  for (engine::GameObject* window : windows)
    for (engine::Graphic* graphic : window->get_components_in_children<engine::Graphic>(false)) {
      const Polygon outline =
          box(engine::layout_screen_rect(graphic->game_object()).value_or(engine::Rect2D{}));
      EXPECT_LE(off_screen(outline, screen), 0.5f)
          << window->name() << "/" << graphic->game_object().name() << " stands "
          << off_screen(outline, screen) << " px off the screen at " << where();
      ++checked;
    }
  EXPECT_GT(checked, 50);
}

std::vector<Layout> layouts() {
  std::vector<Layout> all;
  for (const glm::ivec2 screen :
       {glm::ivec2(720, 1280), glm::ivec2(1080, 1920), glm::ivec2(1080, 2340), glm::ivec2(1536, 2048)})
    for (const char* language : {"zh-Hans", "en"}) all.push_back({screen, language});
  return all;
}

INSTANTIATE_TEST_SUITE_P(PhonesAndTablets, ScreenLayoutTest, ::testing::ValuesIn(layouts()),
                         [](const ::testing::TestParamInfo<Layout>& info) {
                           std::string language = info.param.language;
                           language.erase(std::remove(language.begin(), language.end(), '-'), language.end());
                           return std::to_string(info.param.screen.x) + "x" +
                                  std::to_string(info.param.screen.y) + "_" + language;
                         });

}  // namespace
