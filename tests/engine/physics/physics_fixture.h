#pragma once
// A scene with its physics world for the physics tests, builders for balls, boxes and floors, a
// component that records contacts, and a catcher of logged errors.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene.h"

namespace physics_test {

/// Each component of `actual` within `tolerance` of `expected`.
inline ::testing::AssertionResult near(glm::vec3 actual, glm::vec3 expected, float tolerance) {
  const glm::vec3 off = glm::abs(actual - expected);
  if (off.x <= tolerance && off.y <= tolerance && off.z <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not within " << tolerance
         << " of (" << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

/// Records every contact-begin and runs an optional action on each.
struct ContactLog : engine::Component {
  std::vector<engine::Contact> contacts;
  std::function<void(ContactLog&, const engine::Contact&)> action;

  void on_contact_begin(const engine::Contact& contact) override {
    contacts.push_back(contact);
    if (action) action(*this, contact);
  }
};

/// Collects the text of every error logged while it lives.
struct LoggedErrors {
  LoggedErrors()
      : id(engine::Log::subscribe([this](const engine::LogRecord& record) {
          if (record.type == engine::LogType::Error) lines.push_back(record.condition);
        })) {}
  ~LoggedErrors() { engine::Log::unsubscribe(id); }
  LoggedErrors(const LoggedErrors&) = delete;
  LoggedErrors& operator=(const LoggedErrors&) = delete;

  std::vector<std::string> lines;
  engine::LogSubscriptionId id;
};

class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() { scene.tick(kStep, kStep); }  // the first frame only starts the clock

  static constexpr double kStep = engine::FrameClock::kFixedStep;

  /// Runs one frame per fixed step for `seconds` of game time.
  void run(double seconds) {
    for (long i = std::lround(seconds / kStep); i > 0; --i) scene.tick(kStep, kStep);
  }

  /// Runs frame by frame for `seconds`, calling `check` after each frame.
  void run(double seconds, const std::function<void()>& check) {
    for (long i = std::lround(seconds / kStep); i > 0; --i) {
      scene.tick(kStep, kStep);
      check();
    }
  }

  engine::GameObject& ball(glm::vec3 position, float radius = 0.5f, float mass = 1.0f) {
    engine::GameObject& object = scene.create("ball");
    object.transform().set_position(position);
    object.add_component<engine::SphereCollider>(radius);
    object.add_component<engine::Rigidbody>(mass);
    return object;
  }

  /// A static box.
  engine::GameObject& box(glm::vec3 position, glm::vec3 size) {
    engine::GameObject& object = scene.create("box");
    object.transform().set_position(position);
    object.add_component<engine::BoxCollider>(size);
    return object;
  }

  /// A static plane through `height` facing up.
  engine::GameObject& floor(float height = 0.0f) {
    engine::GameObject& object = scene.create("floor");
    object.transform().set_position({0.0f, height, 0.0f});
    object.add_component<engine::PlaneCollider>();
    return object;
  }

  static engine::Rigidbody& body(engine::GameObject& object) {
    return *object.get_component<engine::Rigidbody>();
  }
  static ContactLog& log_contacts(engine::GameObject& object) { return object.add_component<ContactLog>(); }

  engine::FrameClock clock;
  engine::Scene scene{clock};
  engine::PhysicsWorld& world = engine::PhysicsWorld::of(scene);
};

}  // namespace physics_test
