// The cost of one real game frame, headless with the null renderer, with 30, 60 and 120 balls on
// the table of the game scene: every ball with its label, the HUD, panels, red-packet and wheel
// managers live, and a pointer that holds and aims during half of each second. Measured side by
// side in one run against the same bodies stepped in Bullet alone; the balls are pushed at random
// every second and never sleep. The cost per added ball shows any cost that grows with the table.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "common/raw_bullet_world.h"
#include "common/side_by_side.h"
#include "engine/log/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/null_renderer.h"
#include "engine/render/screen.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene/scene.h"
#include "engine/system/random.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input.h"
#include "engine/ui/ui_hits.h"
#include "framework/config/config_manager.h"
#include "framework/config/game_config.h"
#include "game/ball/ball.h"
#include "game/game_scene.h"
#include "game/play/global_setting.h"
#include "game/play/play_controller.h"
#include "game/screens/text_manager.h"
#include "scene_mirror.h"

namespace {

constexpr double kFrame = engine::FrameClock::kFixedStep;  // one physics step per frame
// The target ball and the first ball to shoot are in place and grown by then.
constexpr int kStartFrames = 100;
constexpr float kMaxPush = 2.0f;    // newton seconds along x and z
constexpr int kFramesPerPush = 50;  // one second of game time
constexpr float kGap = 0.02f;       // between placed balls and from the walls
constexpr int kPlacementTries = 100000;
constexpr int kWarmUpFrames = 100;
constexpr int kBlocks = 30;
constexpr int kFramesPerBlock = 200;
// Within each second: the pointer goes down on the table, aims to and fro, and is let go over the
// interface, where letting go shoots nothing.
constexpr int kPressFrame = 10;
constexpr int kReleaseFrame = 36;
constexpr float kAimSweepPixels = 300.0f;
constexpr float kProbeStepPixels = 40.0f;

// The same pushes, in the same order, for both sides.
class Pushes {
 public:
  glm::vec3 next() { return {spread_(random_), 0.0f, spread_(random_)}; }

 private:
  std::mt19937 random_{20240601u};
  std::uniform_real_distribution<float> spread_{-kMaxPush, kMaxPush};
};

struct Disc {
  glm::vec2 centre;
  float radius;
};

// The floor between the inner faces of the table's four walls.
struct Area {
  glm::vec2 low;
  glm::vec2 high;
};

float radius_of(const engine::GameObject& ball) {
  const auto* collider = ball.get_component<engine::SphereCollider>();
  const glm::vec3 scale = glm::abs(ball.transform().lossy_scale());
  return collider ? collider->radius() * std::max({scale.x, scale.y, scale.z}) : 0.0f;
}

// Where a wall of the table stands along one world axis.
struct Span {
  float centre;
  float half;
};

std::optional<Span> wall_span(const engine::Scene& scene, const char* path, int axis) {
  const engine::GameObject* wall = scene.find(path);
  const auto* box = wall ? wall->get_component<engine::BoxCollider>() : nullptr;
  if (!box) return std::nullopt;
  const glm::vec3 half = box->size() * 0.5f * glm::abs(wall->transform().lossy_scale());
  return Span{wall->transform().position()[axis], half[axis]};
}

std::optional<Area> floor_of(const engine::Scene& scene) {
  const std::optional<Span> left = wall_span(scene, "Table/WallLeft", 0);
  const std::optional<Span> right = wall_span(scene, "Table/WallRight", 0);
  const std::optional<Span> near = wall_span(scene, "Table/WallNear", 2);
  const std::optional<Span> far = wall_span(scene, "Table/WallFar", 2);
  if (!left || !right || !near || !far) return std::nullopt;
  return Area{{left->centre + left->half, near->centre + near->half},
              {right->centre - right->half, far->centre - far->half}};
}

// Random spots on the floor where a disc of `radius` touches no disc of `taken`.
class Placer {
 public:
  Placer(Area area, std::vector<Disc> taken) : area_(area), taken_(std::move(taken)) {}

  /// A free spot, or nothing when the floor is too full.
  std::optional<glm::vec2> place(float radius) {
    const float margin = radius + kGap;
    std::uniform_real_distribution<float> x(area_.low.x + margin, area_.high.x - margin);
    std::uniform_real_distribution<float> z(area_.low.y + margin, area_.high.y - margin);
    for (int i = 0; i < kPlacementTries; ++i) {
      const glm::vec2 spot{x(random_), z(random_)};
      if (std::none_of(taken_.begin(), taken_.end(), [&](const Disc& disc) {
            return glm::distance(disc.centre, spot) < disc.radius + radius + kGap;
          })) {
        taken_.push_back({spot, radius});
        return spot;
      }
    }
    return std::nullopt;
  }

 private:
  Area area_;
  std::vector<Disc> taken_;
  std::mt19937 random_{7u};
};

bool over_interface(engine::Scene& scene, glm::vec2 point) {
  const std::vector<engine::UiHit> hits = engine::ui_hits(scene, point);
  return std::any_of(hits.begin(), hits.end(), [](const engine::UiHit& hit) { return hit.tag != "text"; });
}

// The first point of a grid over the screen, from its middle outwards, that `wanted` accepts.
template <class Wanted>
std::optional<glm::vec2> probe_screen(Wanted wanted) {
  const glm::vec2 size(engine::Screen::size());
  for (float ring = 0.0f; ring < std::max(size.x, size.y); ring += kProbeStepPixels)
    for (float dx = -ring; dx <= ring; dx += kProbeStepPixels)
      for (float dy : {-ring, ring}) {
        const glm::vec2 point = size * 0.5f + glm::vec2(dx, dy);
        if (point.x > 0.0f && point.y > 0.0f && point.x < size.x && point.y < size.y && wanted(point))
          return point;
      }
  return std::nullopt;
}

// The pointer of one second: down on the table, aiming to and fro, up over the interface.
class Aiming {
 public:
  bool find_points(engine::Scene& scene) {
    table_ = probe_screen([&](glm::vec2 p) { return engine::ui_hits(scene, p).empty(); });
    interface_ = probe_screen([&](glm::vec2 p) { return over_interface(scene, p); });
    return table_ && interface_;
  }

  void feed(int frame_in_second) const {
    using engine::PointerAction;
    if (frame_in_second == kPressFrame) engine::Input::feed({PointerAction::Down, *table_});
    if (frame_in_second > kPressFrame && frame_in_second < kReleaseFrame) {
      const float swing = static_cast<float>(frame_in_second - kPressFrame) / (kReleaseFrame - kPressFrame);
      const float x = kAimSweepPixels * (swing < 0.5f ? swing : 1.0f - swing);
      engine::Input::feed({PointerAction::Move, *table_ + glm::vec2(x, 0.0f)});
    }
    if (frame_in_second == kReleaseFrame - 1) engine::Input::feed({PointerAction::Move, *interface_});
    if (frame_in_second == kReleaseFrame) engine::Input::feed({PointerAction::Up, *interface_});
  }

 private:
  std::optional<glm::vec2> table_;
  std::optional<glm::vec2> interface_;
};

// The game as the executable assembles it, headless, with `balls` shot balls on the table.
class GameTable {
 public:
  explicit GameTable(int balls) {
    engine::Input::reset();
    engine::Screen::set_size({1080, 1920});
    engine::Prefs::install(&prefs_);
    engine::Random::seed(1);
    KavoGames::Config::ConfigManager<GameConfig>::Instance().SetConfig(GameConfig{});
    GlobalSetting::resetFlags();
    scene_.add_hook(engine::FrameStage::Input, [] { engine::Input::begin_frame(); });
    engine::PhysicsWorld::of(scene_).set_sleeping_allowed(false);
    static_cast<void>(engine::TweenManager::of(scene_));
    scene_.create("EventSystem").add_component<engine::EventSystem>();
    game_.emplace(build_game_scene(scene_));
    for (int i = 0; i < kStartFrames; ++i) scene_.tick(kFrame, kFrame);
    add_balls(balls);
    aiming_ready_ = aiming_.find_points(scene_);
    shots_ = game_->playController.totalShootNum;
  }

  [[nodiscard]] bool ready() const { return placed_ && aiming_ready_; }
  /// False when the pointer shot a ball, which would change the table under measurement.
  [[nodiscard]] bool table_kept() const { return game_->playController.totalShootNum == shots_; }
  [[nodiscard]] engine::Scene& scene() { return scene_; }
  [[nodiscard]] const std::vector<engine::Rigidbody*>& balls() const { return bodies_; }

  void step() {
    const int frame_in_second = frames_++ % kFramesPerPush;
    if (frame_in_second == 0)
      for (engine::Rigidbody* body : bodies_) body->add_impulse(pushes_.next());
    aiming_.feed(frame_in_second);
    scene_.tick(kFrame, kFrame);
    present();
  }

 private:
  // As the headless executable presents a frame.
  void present() {
    renderer_.begin_frame();
    if (const engine::Camera* camera = engine::Camera::main(scene_)) renderer_.draw_scene(scene_, *camera);
    renderer_.end_frame();
  }

  // Balls drawn as the game draws the next ball to shoot, each left on the table as a shot ball
  // with its trail gone. Every ball has a number of its own, so that none merges and the table
  // keeps its count, while each contact still runs the whole contact handler.
  void add_balls(int count) {
    PlayController& controller = game_->playController;
    std::vector<engine::GameObject*> drawn;
    for (int i = 0; i < count; ++i) {
      engine::GameObject* object = controller.getRandomBallByProb();
      Ball* ball = object ? object->get_component<Ball>() : nullptr;
      auto* body = object ? object->get_component<engine::Rigidbody>() : nullptr;
      if (!ball || !body) return;
      const auto index = static_cast<std::size_t>(controller.getCurrentNumIndex(ball->num));
      object->transform().set_local_scale(controller.balls[index].localScale);
      ball->state = BallState::MOVE;
      ball->num = kFirstOwnNumber + i;
      if (auto* trail = object->get_component<engine::TrailRenderer>()) scene_.destroy(*trail);
      if (TextManager* labels = TextManager::Instance.get()) labels->generateText(ball->num, *object);
      controller.allBalls.push_back(ball);
      bodies_.push_back(body);
      drawn.push_back(object);
    }
    placed_ = place(drawn);
  }

  // Spread at random over the floor, the largest first so that the small ones fill the gaps.
  bool place(std::vector<engine::GameObject*> balls) {
    std::vector<Disc> taken;
    if (const engine::GameObject* waiting = game_->playController.currentBall.get()) {
      const glm::vec3 at = waiting->transform().position();
      taken.push_back({{at.x, at.z}, radius_of(*waiting)});
    }
    const std::optional<Area> floor = floor_of(scene_);
    if (!floor) return false;
    Placer placer(*floor, std::move(taken));
    std::stable_sort(balls.begin(), balls.end(),
                     [](const auto* a, const auto* b) { return radius_of(*a) > radius_of(*b); });
    for (engine::GameObject* ball : balls) {
      const std::optional<glm::vec2> spot = placer.place(radius_of(*ball));
      if (!spot) return false;
      ball->transform().set_position({spot->x, ball->transform().position().y, spot->y});
    }
    return true;
  }

  static constexpr std::int64_t kFirstOwnNumber = 1000;

  engine::Prefs prefs_;
  engine::FrameClock clock_;
  engine::Scene scene_{clock_};
  std::optional<GameScene> game_;
  std::vector<engine::Rigidbody*> bodies_;
  engine::NullRenderer renderer_;
  bool placed_ = false;
  Aiming aiming_;
  bool aiming_ready_ = false;
  int shots_ = 0;
  Pushes pushes_;
  int frames_ = 0;
};

// The bodies of a GameTable copied into Bullet alone, pushed alike.
class BulletTable {
 public:
  explicit BulletTable(GameTable& game) {
    bench::MirroredBodies made;
    ready_ = bench::mirror_scene(game.scene(), world_, made) &&
             world_.body_count() == engine::PhysicsWorld::of(game.scene()).body_count();
    for (const engine::Rigidbody* body : game.balls()) {
      const auto found = made.find(&body->game_object());
      if (found == made.end()) {
        ready_ = false;
        return;
      }
      balls_.push_back(found->second);
    }
  }

  [[nodiscard]] bool ready() const { return ready_; }

  void step() {
    if (frames_++ % kFramesPerPush == 0)
      for (btRigidBody* body : balls_) {
        const glm::vec3 push = pushes_.next();
        body->applyCentralImpulse(btVector3(push.x, push.y, push.z));
      }
    world_.step();
  }

 private:
  bench::RawBulletWorld world_;
  std::vector<btRigidBody*> balls_;
  Pushes pushes_;
  int frames_ = 0;
  bool ready_ = false;
};

struct Measured {
  double ours_micros = 0.0;
  double raw_micros = 0.0;
};

std::optional<Measured> measure(int balls) {
  GameTable ours(balls);  // made first: its world sets Bullet's material rules for both
  BulletTable raw(ours);
  const std::string name = "game_frame_" + std::to_string(balls);
  if (!ours.ready() || !raw.ready()) {
    std::fprintf(stderr, "%s: the table could not be set up\n", name.c_str());
    return std::nullopt;
  }
  const bench::SideBySide timed =
      bench::time_side_by_side(ours, raw, kWarmUpFrames, kBlocks, kFramesPerBlock);
  if (!ours.table_kept()) {
    std::fprintf(stderr, "%s: the pointer shot a ball; the table changed while measured\n", name.c_str());
    return std::nullopt;
  }
  bench::print_figure(name, timed.ours_micros(), "us");
  bench::print_figure(name + "_bullet", timed.raw_micros(), "us");
  bench::print_ratio(name, timed.ratio());
  return Measured{timed.ours_micros(), timed.raw_micros()};
}

// What one more ball adds to a frame, from the smallest table to the largest.
void print_per_ball(int fewest, const Measured& few, int most, const Measured& many) {
  const double added = most - fewest;
  bench::print_figure("game_frame_per_ball", (many.ours_micros - few.ours_micros) / added, "us", 3);
  bench::print_figure("game_frame_per_ball_bullet", (many.raw_micros - few.raw_micros) / added, "us", 3);
}

}  // namespace

int main() {
  engine::Log::set_console(false);
  constexpr int kFewest = 30;
  constexpr int kMost = 120;
  const std::optional<Measured> few = measure(kFewest);
  const std::optional<Measured> middle = measure(60);
  const std::optional<Measured> many = measure(kMost);
  if (few && many) print_per_ball(kFewest, *few, kMost, *many);
  return few && middle && many ? 0 : 1;
}
