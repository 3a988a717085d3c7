// The cost of a physics step through the scene and its components against the same bodies stepped
// in Bullet alone, measured side by side in one run: balls frozen in height rolling on a walled
// table, damped, pushed at random every second, never sleeping.

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <vector>

#include "common/raw_bullet_world.h"
#include "common/side_by_side.h"
#include "engine/log/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene.h"

namespace {

constexpr float kRadius = 0.3f;
constexpr float kDamping = 0.3f;
constexpr float kMaxPush = 3.0f;
constexpr int kStepsPerPush = 50;  // one second of fixed steps
constexpr int kWarmUpSteps = 100;
constexpr int kBlocks = 20;
constexpr int kStepsPerBlock = 150;
constexpr double kFrame = engine::FrameClock::kFixedStep;  // one fixed step per frame

struct Box {
  glm::vec3 centre;
  glm::vec3 size;
};

// The table top and its four walls.
constexpr std::array<Box, 5> kTable = {{
    {{0.0f, -0.5f, 0.0f}, {10.0f, 1.0f, 20.0f}},
    {{-5.1f, 0.5f, 0.0f}, {0.2f, 1.0f, 20.0f}},
    {{5.1f, 0.5f, 0.0f}, {0.2f, 1.0f, 20.0f}},
    {{0.0f, 0.5f, -10.1f}, {10.0f, 1.0f, 0.2f}},
    {{0.0f, 0.5f, 10.1f}, {10.0f, 1.0f, 0.2f}},
}};

// Rows of eight balls across the table, 1.1 apart: 120 balls fill it.
std::vector<glm::vec3> ball_positions(int count) {
  constexpr int kColumns = 8;
  constexpr float kSpacing = 1.1f;
  std::vector<glm::vec3> positions;
  positions.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const int column = i % kColumns;
    const int row = i / kColumns;
    positions.emplace_back(kSpacing * (static_cast<float>(column) - 3.5f), kRadius,
                           kSpacing * (static_cast<float>(row) - 7.0f));
  }
  return positions;
}

// The same pushes, in the same order, for both tables.
class Pushes {
 public:
  glm::vec3 next() { return {spread_(random_), 0.0f, spread_(random_)}; }

 private:
  std::mt19937 random_{20240601u};
  std::uniform_real_distribution<float> spread_{-kMaxPush, kMaxPush};
};

class EngineTable {
 public:
  explicit EngineTable(int balls) {
    engine::PhysicsWorld::of(scene_).set_sleeping_allowed(false);
    for (const Box& box : kTable) {
      engine::GameObject& object = scene_.create("wall");
      object.transform().set_position(box.centre);
      object.add_component<engine::BoxCollider>(box.size);
    }
    for (glm::vec3 position : ball_positions(balls)) {
      engine::GameObject& object = scene_.create("ball");
      object.transform().set_position(position);
      object.add_component<engine::SphereCollider>(kRadius);
      auto& body = object.add_component<engine::Rigidbody>(1.0f);
      body.set_freeze(engine::Freeze::PositionY);
      body.set_linear_damping(kDamping);
      body.set_angular_damping(kDamping);
      bodies_.push_back(&body);
    }
    scene_.tick(kFrame, kFrame);  // the first frame starts the clock and takes no step
  }

  void step() {
    if (steps_++ % kStepsPerPush == 0)
      for (engine::Rigidbody* body : bodies_) body->add_impulse(pushes_.next());
    scene_.tick(kFrame, kFrame);
  }

  [[nodiscard]] std::vector<glm::vec3> positions() const {
    std::vector<glm::vec3> out;
    for (const engine::Rigidbody* body : bodies_) out.push_back(body->game_object().transform().position());
    return out;
  }

 private:
  engine::FrameClock clock_;
  engine::Scene scene_{clock_};
  std::vector<engine::Rigidbody*> bodies_;
  Pushes pushes_;
  int steps_ = 0;
};

// The bodies of EngineTable made by hand, with the settings the engine gives them.
class BulletTable {
 public:
  explicit BulletTable(int balls) {
    bench::RawBody ball;
    ball.mass = 1.0f;
    ball.linear_damping = kDamping;
    ball.angular_damping = kDamping;
    ball.linear_factor = {1.0f, 0.0f, 1.0f};
    for (glm::vec3 position : ball_positions(balls)) {
      ball.position = position;
      balls_.push_back(&world_.add_sphere(kRadius, ball));
    }
    // After the balls, as in the engine's world: a ball's body is made when its settings are
    // first applied, the walls' at the first step.
    for (const Box& box : kTable) {
      bench::RawBody wall;
      wall.position = box.centre;
      world_.add_box(box.size * 0.5f, wall);
    }
  }

  void step() {
    if (steps_++ % kStepsPerPush == 0)
      for (btRigidBody* body : balls_) {
        const glm::vec3 push = pushes_.next();
        body->applyCentralImpulse(btVector3(push.x, push.y, push.z));
      }
    world_.step();
  }

  [[nodiscard]] std::vector<glm::vec3> positions() const {
    std::vector<glm::vec3> out;
    for (const btRigidBody* body : balls_) {
      const btVector3& origin = body->getWorldTransform().getOrigin();
      out.emplace_back(origin.x(), origin.y(), origin.z());
    }
    return out;
  }

 private:
  bench::RawBulletWorld world_;
  std::vector<btRigidBody*> balls_;
  Pushes pushes_;
  int steps_ = 0;
};

// How far apart the two tables' balls ended: zero when both ran the very same simulation.
float drift(const EngineTable& ours, const BulletTable& raw) {
  const std::vector<glm::vec3> a = ours.positions();
  const std::vector<glm::vec3> b = raw.positions();
  float largest = 0.0f;
  for (std::size_t i = 0; i < a.size(); ++i) largest = std::max(largest, glm::length(a[i] - b[i]));
  return largest;
}

void measure(int balls) {
  EngineTable ours(balls);  // made first: its world sets Bullet's material rules for both
  BulletTable raw(balls);
  const bench::SideBySide timed = bench::time_side_by_side(ours, raw, kWarmUpSteps, kBlocks, kStepsPerBlock);
  const std::string name = "physics_step_" + std::to_string(balls);
  bench::print_figure(name + "_engine", timed.ours_micros(), "us");
  bench::print_figure(name + "_bullet", timed.raw_micros(), "us");
  bench::print_figure(name + "_drift", drift(ours, raw), "m", 6);
  bench::print_ratio(name, timed.ratio());
}

}  // namespace

int main() {
  engine::Log::set_console(false);
  for (int balls : {30, 60, 120}) measure(balls);
  return 0;
}
