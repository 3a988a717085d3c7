/*
 * Tests what a rigidbody lets the game control: frozen axes, impulses, sweeping of fast bodies,
 * teleports, kinematic motion, activation, mass and sleep. Each test changes a property or the
 * transform, runs whole fixed steps through the fixture and compares position or velocity with
 * simple arithmetic. Some checks read the body straight after a call, with no step between,
 * because the change must show at once. Gravity is switched off where it would blur the numbers.
 */
#include "engine/physics/rigidbody.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/physics/physics_fixture.h"

namespace {

using engine::Freeze;
using physics_test::ContactLog;
using physics_test::LoggedErrors;
using physics_test::near;
using physics_test::PhysicsTest;

// Returns the turn between two rotations in radians. A quaternion and its negative are the same
// rotation, hence the absolute value; the cap at 1 keeps rounding from making acos() return NaN.
// For a quarter turn the dot product is about 0.707, acos() gives pi / 4, and doubling gives pi /
// 2.
float angle_between(glm::quat a, glm::quat b) {
  return 2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b)))));
}

// The pushes include 4 up and 6 down, so a frozen height is tested against impulses, gravity and
// the table's contact. Where an axis is left free, a false flag means mostly that it is not
// checked; only the table cases without frozen rotation must also turn.
TEST_F(PhysicsTest, FrozenAxesHoldUnderImpulsesAndContacts) {
  struct Case {
    const char* name;
    Freeze freeze;
    bool on_table;  // rolling on a table with friction turns the ball
    bool keeps_height;
    bool keeps_rotation;
  };
  for (const Case c : {Case{"height", Freeze::PositionY, false, true, false},
                       Case{"height and turning", Freeze::PositionY | Freeze::Rotation, true, true, true},
                       Case{"turning", Freeze::Rotation, true, false, true},
                       Case{"nothing frozen", Freeze::None, true, false, false}}) {
    engine::GameObject& table = box({0.0f, -0.5f, 0.0f}, {100.0f, 1.0f, 100.0f});
    // With the table inactive nothing holds the ball up but the freeze itself, so its height must
    // stay almost exact.
    table.set_active(c.on_table);
    engine::GameObject& ball_object = ball({0.0f, 0.5f, 0.0f});
    engine::Rigidbody& rigidbody = body(ball_object);
    rigidbody.set_freeze(c.freeze);
    run(0.5);
    // Taken after half a second, so settling on the table does not count as turning.
    const glm::quat start_rotation = ball_object.transform().rotation();
    for (glm::vec3 push :
         {glm::vec3(3.0f, 4.0f, 1.0f), glm::vec3(-1.0f, -6.0f, 2.0f), glm::vec3(2.0f, 0.0f, 0.0f)}) {
      rigidbody.add_impulse(push);
      run(0.3);
    }
    const glm::vec3 position = ball_object.transform().position();
    EXPECT_GT(std::abs(position.x) + std::abs(position.z), 1.0f) << c.name << ": free axes move";
    if (c.keeps_height) {
      EXPECT_NEAR(position.y, 0.5f, c.on_table ? 0.02f : 1e-5f) << c.name;
    }
    const float turned = angle_between(ball_object.transform().rotation(), start_rotation);
    if (c.keeps_rotation) {
      EXPECT_LT(turned, 1e-4f) << c.name;
    } else if (c.on_table) {
      EXPECT_GT(turned, 0.1f) << c.name << ": the table's friction rolls a ball that may turn";
    }
    scene.destroy(table);
    scene.destroy(ball_object);
    scene.tick(0.0, 0.0);
  }
}

// set_freeze() replaces the whole set of frozen axes. The second call therefore frees the height,
// and the ball falls about 1.2 in half a second while the impulse along x and z has no effect.
TEST_F(PhysicsTest, FreezesChangeAtAnyTime) {
  engine::GameObject& object = ball({0.0f, 5.0f, 0.0f});
  engine::Rigidbody& rigidbody = body(object);
  rigidbody.set_freeze(Freeze::Position);
  run(0.5);
  EXPECT_TRUE(near(object.transform().position(), {0.0f, 5.0f, 0.0f}, 1e-5f));
  rigidbody.set_freeze(Freeze::PositionX | Freeze::PositionZ);
  rigidbody.add_impulse({4.0f, 0.0f, 4.0f});
  run(0.5);
  EXPECT_LT(object.transform().position().y, 4.0f) << "falls once height is free";
  EXPECT_FLOAT_EQ(object.transform().position().x, 0.0f);
  rigidbody.set_freeze(Freeze::PositionY);
  // No step runs after the freeze: the falling speed is dropped by set_freeze() itself.
  EXPECT_EQ(rigidbody.velocity().y, 0.0f) << "velocity along a newly frozen axis drops";
}

// An impulse of 3 on mass 2 changes the speed by 1.5. A yaw of 90 degrees turns the body's forward
// axis from +z to +x, so the relative push follows it.
TEST_F(PhysicsTest, RelativeImpulsesFollowTheBodysRotation) {
  world.set_gravity(glm::vec3(0.0f));
  struct Case {
    float yaw;
    glm::vec3 direction;
  };
  for (const Case c : {Case{0.0f, {0.0f, 0.0f, 1.0f}}, Case{90.0f, {1.0f, 0.0f, 0.0f}},
                       Case{180.0f, {0.0f, 0.0f, -1.0f}}, Case{270.0f, {-1.0f, 0.0f, 0.0f}}}) {
    engine::GameObject& object = ball(glm::vec3(0.0f), 0.5f, 2.0f);
    run(0.04);
    // Turned by the game just before the shot, as aiming does.
    object.transform().set_euler_angles({0.0f, c.yaw, 0.0f});
    // No step has run since the turn, so the impulse must use the transform's present rotation and
    // not the one from the last step.
    body(object).add_relative_impulse({0.0f, 0.0f, 3.0f});
    EXPECT_TRUE(near(body(object).velocity(), c.direction * 1.5f, 1e-4f));
    body(object).set_velocity(glm::vec3(0.0f));
    // The plain impulse is in world axes and ignores the yaw.
    body(object).add_impulse({0.0f, 0.0f, 3.0f});
    EXPECT_TRUE(near(body(object).velocity(), {0.0f, 0.0f, 1.5f}, 1e-4f));
    scene.destroy(object);
    scene.tick(0.0, 0.0);
  }
}

// At 200 the shot moves 4 in each step, from -5 to -1 to 3. With radius 0.25 it overlaps neither
// the wall nor the ball at any of these places, so only sweeping the path between them can find
// the hit.
TEST_F(PhysicsTest, FastBallsDoNotPassThroughWallsOrBalls) {
  world.set_gravity(glm::vec3(0.0f));
  struct Case {
    const char* name;
    bool wall;
    bool continuous;
    bool stopped;
  };
  for (const Case c : {Case{"thin wall", true, true, true}, Case{"ball", false, true, true},
                       Case{"thin wall without sweeping", true, false, false},
                       Case{"ball without sweeping", false, false, false}}) {
    engine::GameObject& obstacle =
        c.wall ? box({0.0f, 0.0f, 0.0f}, {0.1f, 3.0f, 3.0f}) : ball(glm::vec3(0.0f), 0.25f);
    engine::GameObject& shot = ball({-5.0f, 0.0f, 0.0f}, 0.25f);
    ContactLog& shot_log = log_contacts(shot);
    body(shot).set_continuous(c.continuous);
    body(shot).set_velocity({200.0f, 0.0f, 0.0f});
    bool passed = false;
    // Looked at after every frame and against the obstacle's present position, because a struck
    // ball moves away.
    run(0.5, [&] { passed = passed || shot.transform().position().x > obstacle.transform().position().x; });
    EXPECT_EQ(!passed, c.stopped) << c.name;
    EXPECT_EQ(!shot_log.contacts.empty(), c.stopped) << c.name;
    if (c.stopped && !c.wall) {
      // Two equal masses that share the speed would each get about 100; half of that is enough to
      // pass.
      EXPECT_GT(body(obstacle).velocity().x, 50.0f) << "the struck ball flies off";
    }
    scene.destroy(obstacle);
    scene.destroy(shot);
    scene.tick(0.0, 0.0);
  }
}

// Ten steps at speed 1 cover 0.2. After the jump to 5, one more step must continue from there to
// 5.02, so the jump itself must not be taken for motion.
TEST_F(PhysicsTest, MovingTheTransformTeleportsTheBodyKeepingItsSpeed) {
  world.set_gravity(glm::vec3(0.0f));
  engine::GameObject& object = ball(glm::vec3(0.0f));
  body(object).set_velocity({1.0f, 0.0f, 0.0f});
  run(0.2);
  EXPECT_TRUE(near(object.transform().position(), {0.2f, 0.0f, 0.0f}, 1e-4f))
      << "the step writes the pose back";
  object.transform().set_position({5.0f, 0.0f, 0.0f});
  run(0.02);
  EXPECT_TRUE(near(object.transform().position(), {5.02f, 0.0f, 0.0f}, 1e-4f));
  EXPECT_TRUE(near(body(object).velocity(), {1.0f, 0.0f, 0.0f}, 1e-5f));
}

// The transform moves 0.04 per frame, 75 times, from -3 to 0. Over a step of 0.02 s that is a
// speed of 2, which the body has to work out from its transform.
TEST_F(PhysicsTest, KinematicBodiesFollowTheirTransformAndPush) {
  world.set_gravity(glm::vec3(0.0f));
  engine::GameObject& pusher = ball({-3.0f, 0.0f, 0.0f});
  body(pusher).set_kinematic(true);
  engine::GameObject& pushed = ball(glm::vec3(0.0f));
  run(1.5,
      [&] { pusher.transform().set_position(pusher.transform().position() + glm::vec3(0.04f, 0.0f, 0.0f)); });
  EXPECT_NEAR(pusher.transform().position().x, 0.0f, 1e-4f)
      << "nothing moves a kinematic body but its transform";
  EXPECT_NEAR(body(pusher).velocity().x, 2.0f, 0.01f);
  // Two balls of radius 0.5 keep their centres 1 apart. The last move comes after the last step,
  // which saw the pusher at -0.04, so the limit is a little under 1.
  EXPECT_GT(pushed.transform().position().x, 0.9f) << "pushed out of the way";
}

// The shelf's top is at 2.1, so the ball rests at 2.6. Taking the shelf away must set the ball
// falling even if it has come to rest.
TEST_F(PhysicsTest, ADeactivatedBodyLeavesAndComesBackWhereItsTransformIs) {
  floor();
  engine::GameObject& shelf = box({0.0f, 2.0f, 0.0f}, {2.0f, 0.2f, 2.0f});
  engine::GameObject& object = ball({0.0f, 2.6f, 0.0f});
  run(1.0);
  EXPECT_NEAR(object.transform().position().y, 2.6f, 0.02f);
  shelf.set_active(false);
  run(1.5);
  EXPECT_NEAR(object.transform().position().y, 0.5f, 0.02f) << "fell to the floor once the shelf was gone";

  object.set_active(false);
  EXPECT_EQ(world.body_count(), 1u) << "only the floor is left";
  // Moved while it has no body in the world, so the new position must be picked up on activation.
  object.transform().set_position({0.0f, 4.0f, 0.0f});
  shelf.set_active(true);
  object.set_active(true);
  EXPECT_EQ(world.body_count(), 3u);
  run(1.0);
  EXPECT_NEAR(object.transform().position().y, 2.6f, 0.02f) << "back at its transform, above the shelf";
}

// A body with mass 0 ignores gravity until it is given a mass. It then falls about 1.2 in half a
// second, from 3 to below 2.
TEST_F(PhysicsTest, MassZeroMakesAStaticBody) {
  engine::GameObject& object = ball({0.0f, 3.0f, 0.0f}, 0.5f, 0.0f);
  run(0.5);
  EXPECT_FLOAT_EQ(object.transform().position().y, 3.0f);
  body(object).set_mass(2.0f);
  run(0.5);
  EXPECT_LT(object.transform().position().y, 2.0f);
}

// Sleep needs the consent of both the world and the body; either one alone can prevent it. The
// world's setting outlasts a case, so each case sets it again.
TEST_F(PhysicsTest, SleepingFollowsTheBodyAndTheWorld) {
  struct Case {
    bool world_allows;
    bool body_allows;
    bool sleeps;
  };
  floor();
  for (const Case c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}}) {
    world.set_sleeping_allowed(c.world_allows);
    engine::GameObject& object = ball({0.0f, 0.5f, 0.0f});
    body(object).set_sleeping_allowed(c.body_allows);
    run(4.0);
    EXPECT_EQ(body(object).sleeping(), c.sleeps) << c.world_allows << c.body_allows;
    body(object).add_impulse({0.0f, 3.0f, 0.0f});
    // Checked without a step: the impulse itself has to wake the body.
    EXPECT_FALSE(body(object).sleeping()) << "a push wakes it";
    scene.destroy(object);
    scene.tick(0.0, 0.0);
  }
}

// Each bad call logs one error and keeps the value from before it, whether negative, out of range,
// NaN or infinite.
TEST_F(PhysicsTest, BadValuesAreLoggedAndIgnored) {
  engine::GameObject& object = ball(glm::vec3(0.0f), 0.5f, 2.0f);
  engine::Rigidbody& rigidbody = body(object);
  // One step of falling gives a velocity other than zero, so a setter that reset it would be
  // noticed.
  run(0.02);
  const glm::vec3 velocity = rigidbody.velocity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Subscribed just before the bad calls, so only their errors are counted.
  LoggedErrors errors;
  rigidbody.set_mass(-1.0f);
  rigidbody.set_linear_damping(1.5f);
  rigidbody.set_angular_damping(-0.1f);
  rigidbody.set_velocity({nan, 0.0f, 0.0f});
  rigidbody.add_impulse({0.0f, std::numeric_limits<float>::infinity(), 0.0f});
  EXPECT_EQ(errors.lines.size(), 5u);
  EXPECT_EQ(rigidbody.mass(), 2.0f);
  EXPECT_EQ(rigidbody.linear_damping(), 0.0f);
  EXPECT_EQ(rigidbody.angular_damping(), 0.0f);
  EXPECT_EQ(rigidbody.velocity(), velocity);
}

}  // namespace
