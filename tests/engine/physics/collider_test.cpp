/*
 * Checks collider shapes and surface values by letting the simulation run and measuring where
 * bodies end up. Most tests build a floor and a body through the fixture, run some game time and
 * compare a height or speed with one worked out by hand. Tests that loop over cases destroy their
 * objects after each, so that one case cannot disturb the next.
 */
#include "engine/physics/collider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/physics/physics_fixture.h"

namespace {

using physics_test::LoggedErrors;
using physics_test::PhysicsTest;

// Each body starts at height 3 and falls for well under a second, so three seconds leave ample
// time to settle. Its rest height is half its scaled size: radius 0.5 at scale 2 gives 1.0, and a
// unit box stretched by 3 gives 1.5. The sphere whose centre lies 0.5 above its object rests with
// the object itself at height 0.
TEST_F(PhysicsTest, BodiesComeToRestOnTheirShapes) {
  struct Case {
    const char* name;
    std::function<void(engine::GameObject&)> shape;
    glm::vec3 scale;
    bool plane_floor;  // else the top of a box at height 0
    float rest_height;
  };
  const auto sphere = [](float radius, glm::vec3 centre = glm::vec3(0.0f)) {
    return [=](engine::GameObject& o) { o.add_component<engine::SphereCollider>(radius, centre); };
  };
  const auto cube = [](glm::vec3 size) {
    return [=](engine::GameObject& o) { o.add_component<engine::BoxCollider>(size); };
  };
  const Case cases[] = {
      {"sphere on a plane", sphere(0.5f), glm::vec3(1.0f), true, 0.5f},
      {"scaled sphere", sphere(0.5f), glm::vec3(2.0f), true, 1.0f},
      {"sphere on a box", sphere(0.25f), glm::vec3(1.0f), false, 0.25f},
      {"box", cube(glm::vec3(1.0f)), glm::vec3(1.0f), true, 0.5f},
      {"stretched box", cube(glm::vec3(1.0f)), {1.0f, 3.0f, 1.0f}, false, 1.5f},
      {"sphere off its object's centre", sphere(0.5f, {0.0f, 0.5f, 0.0f}), glm::vec3(1.0f), true, 0.0f},
  };
  for (const Case& c : cases) {
    // The box is 1 high and centred at -0.5, so its top is at height 0, level with the plane.
    engine::GameObject& ground = c.plane_floor ? floor() : box({0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f});
    engine::GameObject& object = scene.create(c.name);
    object.transform().set_position({0.0f, 3.0f, 0.0f});
    object.transform().set_local_scale(c.scale);
    c.shape(object);
    object.add_component<engine::Rigidbody>();
    run(3.0);
    EXPECT_NEAR(object.transform().position().y, c.rest_height, 0.02f) << c.name;
    EXPECT_LT(glm::length(body(object).velocity()), 0.05f) << c.name;
    scene.destroy(ground);
    scene.destroy(object);
    // A frame of no game time lets the destroyed objects go before the next case builds its own.
    scene.tick(0.0, 0.0);
  }
}

// The object stands at height 1 and the plane lies 2 further along its normal, so the surface is
// at 3 and a ball of radius 0.5 rests at 3.5. The normal is given with length 2 to show that only
// its direction counts; were the offset scaled by that length, the ball would rest at 5.5.
TEST_F(PhysicsTest, APlaneLiesInItsObjectsOwnSpace) {
  engine::GameObject& raised = scene.create("raised");
  raised.transform().set_position({0.0f, 1.0f, 0.0f});
  raised.add_component<engine::PlaneCollider>(glm::vec3(0.0f, 2.0f, 0.0f), 2.0f);
  engine::GameObject& object = ball({0.0f, 5.0f, 0.0f});
  run(2.0);
  EXPECT_NEAR(object.transform().position().y, 3.5f, 0.02f);
}

// The ball rests at 0.5, so bounciness 1 on both sides brings it back to about 3.0. With 1 on 0
// the average is 0.5, and the rebound is 0.25 * 2.5 + 0.5 = 1.125; a product or a minimum would
// give no rebound, a maximum a full one.
TEST_F(PhysicsTest, BouncinessIsAveragedBetweenTheBodies) {
  struct Case {
    float ball;
    float ground;
    float min_height;
    float max_height;
  };
  // Dropped from 2.5 above its resting height: it rises back to e * e * 2.5 above it.
  for (const Case c :
       {Case{0.0f, 0.0f, 0.0f, 0.6f}, Case{1.0f, 1.0f, 2.8f, 3.1f}, Case{1.0f, 0.0f, 0.95f, 1.3f}}) {
    engine::GameObject& ground = floor();
    ground.get_component<engine::Collider>()->set_bounciness(c.ground);
    engine::GameObject& object = ball({0.0f, 3.0f, 0.0f});
    object.get_component<engine::Collider>()->set_bounciness(c.ball);
    run(0.8);  // falls for about 0.71 s
    float highest = 0.0f;
    // Measuring starts after the first impact, so the drop height itself is not counted. The
    // highest rebound peaks at about 1.43 s, inside this window.
    run(1.2, [&] { highest = std::max(highest, object.transform().position().y); });
    EXPECT_GE(highest, c.min_height) << c.ball << " on " << c.ground;
    EXPECT_LE(highest, c.max_height) << c.ball << " on " << c.ground;
    scene.destroy(ground);
    scene.destroy(object);
    scene.tick(0.0, 0.0);
  }
}

// Friction slows the box by the average times 9.81. With 1 on 0 that is about 4.9 per second,
// which stops a speed of 3 in roughly 0.6 s; if the values were multiplied, the box would slide
// on.
TEST_F(PhysicsTest, FrictionIsAveragedBetweenTheBodies) {
  struct Case {
    float box;
    float ground;
    float min_speed;
    float max_speed;
  };
  for (const Case c :
       {Case{0.0f, 0.0f, 2.95f, 3.0f}, Case{1.0f, 1.0f, 0.0f, 0.01f}, Case{1.0f, 0.0f, 0.0f, 0.01f}}) {
    engine::GameObject& ground = floor();
    ground.get_component<engine::Collider>()->set_friction(c.ground);
    engine::GameObject& slider = scene.create("slider");
    slider.transform().set_position({0.0f, 0.5f, 0.0f});
    slider.add_component<engine::BoxCollider>().set_friction(c.box);
    engine::Rigidbody& rigidbody = slider.add_component<engine::Rigidbody>();
    // Without turning the box cannot tip, so friction alone decides its speed.
    rigidbody.set_freeze(engine::Freeze::Rotation);
    // Lets the box settle on the floor before it is pushed.
    run(0.2);
    rigidbody.set_velocity({3.0f, 0.0f, 0.0f});
    run(1.0);
    EXPECT_GE(glm::length(rigidbody.velocity()), c.min_speed) << c.box << " on " << c.ground;
    EXPECT_LE(glm::length(rigidbody.velocity()), c.max_speed) << c.box << " on " << c.ground;
    scene.destroy(ground);
    scene.destroy(slider);
    scene.tick(0.0, 0.0);
  }
}

// One body goes through every change in turn, each stage starting from the state the last one
// left. Without a collider it falls about 4.9 in the first second, from 2 to roughly -2.9.
TEST_F(PhysicsTest, ColliderChangesReshapeTheBody) {
  floor();
  engine::GameObject& object = scene.create("changing");
  object.transform().set_position({0.0f, 2.0f, 0.0f});
  engine::Rigidbody& rigidbody = object.add_component<engine::Rigidbody>();
  run(1.0);
  EXPECT_LT(object.transform().position().y, -1.0f) << "without a collider it meets nothing";

  object.transform().set_position({0.0f, 2.0f, 0.0f});
  // Moving the transform keeps the speed, so the fall so far must be cancelled by hand.
  rigidbody.set_velocity(glm::vec3(0.0f));
  engine::SphereCollider& sphere = object.add_component<engine::SphereCollider>(0.5f);
  run(2.0);
  EXPECT_NEAR(object.transform().position().y, 0.5f, 0.02f);

  // The larger sphere now reaches 0.5 into the floor and has to be pushed out until it rests at
  // 1.0.
  sphere.set_radius(1.0f);
  run(1.0);
  EXPECT_NEAR(object.transform().position().y, 1.0f, 0.02f);

  object.transform().set_local_scale(glm::vec3(0.5f));
  run(1.0);
  EXPECT_NEAR(object.transform().position().y, 0.5f, 0.02f) << "scale follows the transform";

  sphere.set_enabled(false);
  run(1.0);
  EXPECT_LT(object.transform().position().y, -1.0f) << "a disabled collider is no longer there";
}

// Each of the four bad values logs one error and leaves the default in place: radius 0.5, size 1,
// an upward normal and friction 0.6.
TEST_F(PhysicsTest, BadShapesAreLoggedAndIgnored) {
  LoggedErrors errors;
  engine::GameObject& object = scene.create("bad");
  auto& sphere = object.add_component<engine::SphereCollider>(-1.0f);
  auto& cube = object.add_component<engine::BoxCollider>(glm::vec3(1.0f, 0.0f, 1.0f));
  auto& plane = object.add_component<engine::PlaneCollider>(glm::vec3(0.0f));
  sphere.set_friction(-1.0f);
  EXPECT_EQ(errors.lines.size(), 4u);
  EXPECT_EQ(sphere.radius(), 0.5f);
  EXPECT_EQ(cube.size(), glm::vec3(1.0f));
  EXPECT_EQ(plane.normal(), glm::vec3(0.0f, 1.0f, 0.0f));
  EXPECT_EQ(sphere.friction(), 0.6f);

  object.transform().set_position({0.0f, 2.0f, 0.0f});
  // The plane is refused for a moving body, but the sphere and the box still form one. With no
  // floor it falls about 1.2 in half a second, from 2 to below 1.
  object.add_component<engine::Rigidbody>();
  run(0.5);
  EXPECT_EQ(errors.lines.size(), 5u) << "a plane cannot move with a dynamic body";
  EXPECT_LT(object.transform().position().y, 1.0f);
}

}  // namespace
