/*
 * Tests the physics world as a whole: its lifetime beside the scene, its fixed steps, gravity,
 * contact callbacks and ray casts. Contact tests attach a ContactLog to the objects, run the scene
 * and then read what each side recorded. Ray tests place bodies at known spots and compare hits
 * with distances worked out from their surfaces. Several callbacks destroy or create objects while
 * contacts are still being reported, so counters that must outlive those objects are locals of the
 * test.
 */
#include "engine/physics/physics_world.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/physics/physics_fixture.h"

namespace {

using physics_test::ContactLog;
using physics_test::near;
using physics_test::PhysicsTest;

constexpr float kNear = 1e-3f;

TEST(PhysicsWorldLifetime, OneWorldPerSceneGoingWithIt) {
  engine::FrameClock clock;
  auto scene = std::make_unique<engine::Scene>(clock);
  engine::PhysicsWorld& world = engine::PhysicsWorld::of(*scene);
  EXPECT_EQ(&engine::PhysicsWorld::of(*scene), &world);
  // of() makes the world when there is none, while find() only looks. That is why the other scene
  // is asked with find() first; after of() it would have a world.
  EXPECT_EQ(engine::PhysicsWorld::find(*scene), &world);
  EXPECT_TRUE(near(world.gravity(), {0.0f, -9.81f, 0.0f}, 1e-6f));

  engine::Scene other(clock);
  EXPECT_EQ(engine::PhysicsWorld::find(other), nullptr) << "made on first use only";
  EXPECT_NE(&engine::PhysicsWorld::of(other), &world);

  engine::GameObject& ball = scene->create("ball");
  ball.add_component<engine::SphereCollider>();
  ball.add_component<engine::Rigidbody>();
  scene->tick(0.02, 0.02);
  // The first frame only starts the clock; the second runs a step with the ball in the world.
  scene->tick(0.02, 0.02);
  // The Ref turns false when its world is destroyed, which shows that the world went with its
  // scene.
  const engine::Ref<engine::PhysicsWorld> alive(&world);
  scene.reset();  // bodies leave before the world goes; the sanitizer build checks the order
  EXPECT_FALSE(alive);
}

// Time left over from a frame is carried to the next: two frames of 0.05 s make 0.1 s, so five
// steps, not two for each frame. Every case adds up to whole steps, so nothing is left for the one
// after it. Five steps change the speed by -9.81 * 0.1 = -0.981.
TEST_F(PhysicsTest, EveryFixedStepIsOneStepOfTwentyMilliseconds) {
  struct Case {
    double frame;
    int frames;
    int steps;
  };
  for (const Case c : {Case{0.02, 1, 1}, Case{0.1, 1, 5}, Case{0.01, 4, 2}, Case{0.05, 2, 5}}) {
    engine::GameObject& object = scene.create("falling");
    object.add_component<engine::Rigidbody>();  // no collider: touches nothing
    const float start = body(object).velocity().y;
    for (int i = 0; i < c.frames; ++i) scene.tick(c.frame, c.frame);
    EXPECT_NEAR(body(object).velocity().y - start, -9.81f * 0.02f * static_cast<float>(c.steps), 1e-4f)
        << c.frames << " frames of " << c.frame << " s";
    scene.destroy(object);
    scene.tick(0.0, 0.0);
  }
}

TEST_F(PhysicsTest, GravityCanChange) {
  engine::GameObject& object = scene.create("falling");
  object.add_component<engine::Rigidbody>();
  world.set_gravity({1.0f, 0.0f, 0.0f});
  // Fifty steps of 0.02 s at an acceleration of 1 give a speed of 1.
  run(1.0);
  EXPECT_TRUE(near(body(object).velocity(), {1.0f, 0.0f, 0.0f}, 1e-4f));
}

// A contact is told from the receiver's side. Its normal points from the other body towards the
// receiver, and relative_velocity is the other body's velocity minus the receiver's. The ball
// falls 1.5 and lands at about 5.4 downwards, so it sees the still ground come up at +5.4, while
// the ground sees the opposite.
TEST_F(PhysicsTest, ContactBeginsOncePerTouchOnBothBodies) {
  engine::GameObject& ground = floor();
  engine::GameObject& falling = ball({0.0f, 2.0f, 0.0f});
  ContactLog& ground_log = log_contacts(ground);
  ContactLog& ball_log = log_contacts(falling);
  run(2.0);  // lands and rests, still touching
  ASSERT_EQ(ball_log.contacts.size(), 1u);
  ASSERT_EQ(ground_log.contacts.size(), 1u);
  const engine::Contact& on_ball = ball_log.contacts[0];
  const engine::Contact& on_ground = ground_log.contacts[0];
  EXPECT_EQ(on_ball.other, &ground);
  EXPECT_EQ(on_ground.other, &falling);
  EXPECT_TRUE(near(on_ball.normal, {0.0f, 1.0f, 0.0f}, kNear));
  EXPECT_TRUE(near(on_ground.normal, {0.0f, -1.0f, 0.0f}, kNear));
  EXPECT_NEAR(on_ball.point.y, 0.0f, 0.02f);
  EXPECT_GT(on_ball.relative_velocity.y, 5.0f) << "the ground came at the ball at its falling speed";
  EXPECT_TRUE(near(on_ground.relative_velocity, -on_ball.relative_velocity, kNear));

  falling.transform().set_position({0.0f, 2.0f, 0.0f});  // lifted: they part, then touch again
  // The two seconds of resting contact before added no entries; only parting and touching again
  // makes a second one.
  run(2.0);
  EXPECT_EQ(ball_log.contacts.size(), 2u);
  EXPECT_EQ(ground_log.contacts.size(), 2u);
}

// Centres start 4 apart and the balls touch at 1 apart, so the left one travels 3 in a second
// before they meet. Masses are equal and nothing bounces, so the speed of 3 is shared as 1.5 each.
TEST_F(PhysicsTest, BallsMeetingBothHearOfIt) {
  world.set_gravity(glm::vec3(0.0f));
  engine::GameObject& left = ball({-2.0f, 0.0f, 0.0f});
  engine::GameObject& right = ball({2.0f, 0.0f, 0.0f});
  ContactLog& left_log = log_contacts(left);
  ContactLog& right_log = log_contacts(right);
  body(left).set_velocity({3.0f, 0.0f, 0.0f});
  run(2.0);
  ASSERT_EQ(left_log.contacts.size(), 1u);
  ASSERT_EQ(right_log.contacts.size(), 1u);
  EXPECT_EQ(left_log.contacts[0].other, &right);
  EXPECT_TRUE(near(left_log.contacts[0].normal, {-1.0f, 0.0f, 0.0f}, kNear));
  EXPECT_TRUE(near(right_log.contacts[0].relative_velocity, {3.0f, 0.0f, 0.0f}, 0.05f));
  EXPECT_NEAR(body(right).velocity().x, 1.5f, 0.3f) << "a dead collision: they share the speed";
}

TEST_F(PhysicsTest, CallbacksMayDestroyPushAndCreateBodies) {
  engine::GameObject& ground = floor();
  int spawned = 0;
  int heard_by_victims = 0;  // the victims' logs go with them
  // The ball's log carries an action that must not run: the counter would show that a destroyed
  // ball was still told of its contact.
  const auto drop = [&](glm::vec3 at) {
    log_contacts(ball(at)).action = [&](ContactLog&, const engine::Contact&) { ++heard_by_victims; };
  };
  // The object stays readable after destroy() for the rest of the callback, so its position can
  // still place the replacement. Only the first three contacts spawn one, giving 3 + 3 = 6 in all.
  log_contacts(ground).action = [&](ContactLog&, const engine::Contact& contact) {
    scene.destroy(*contact.other);
    if (spawned++ < 3) drop(contact.other->transform().position() + glm::vec3(0.0f, 2.0f, 0.0f));
  };
  for (float x : {-3.0f, 0.0f, 3.0f}) drop({x, 1.0f, 0.0f});
  run(3.0);
  EXPECT_EQ(ground.get_component<ContactLog>()->contacts.size(), 6u) << "three balls and three replacements";
  EXPECT_EQ(heard_by_victims, 0) << "the ground hears first and destroys the ball, which hears nothing";
  EXPECT_EQ(world.body_count(), 1u);

  engine::GameObject& pushed = ball({0.0f, 1.0f, 0.0f});
  // Freezing the height inside the callback keeps the ball at 0.5, and the impulse of 5 on mass 1
  // sends it sideways at up to 5. It lands after about 0.3 s, which leaves time to pass 1.5.
  log_contacts(pushed).action = [](ContactLog& self, const engine::Contact&) {
    auto& rigidbody = *self.game_object().get_component<engine::Rigidbody>();
    rigidbody.set_freeze(engine::Freeze::PositionY);
    rigidbody.add_impulse({5.0f, 0.0f, 0.0f});
  };
  // Without this the ground would destroy the pushed ball on landing.
  ground.get_component<ContactLog>()->action = nullptr;
  run(1.0);
  EXPECT_GT(pushed.transform().position().x, 1.5f);
  EXPECT_NEAR(pushed.transform().position().y, 0.5f, 0.05f);
}

// The outer balls stand at x = -0.6 and 0.6, so the falling one touches both when its centre is
// 0.8 above theirs, since 0.6 and 0.8 make a distance of 1. Both pairs therefore arise together,
// and destroying the ball in the first must cancel the second.
TEST_F(PhysicsTest, ABodyDestroyedInItsCallbackHearsNoMore) {
  // Two resting balls side by side; a third falls on both at once.
  ContactLog& below_left = log_contacts(ball({-0.6f, 0.5f, 0.0f}));
  ContactLog& below_right = log_contacts(ball({0.6f, 0.5f, 0.0f}));
  for (ContactLog* resting : {&below_left, &below_right})
    body(resting->game_object()).set_freeze(engine::Freeze::All);
  engine::GameObject& falling = ball({0.0f, 3.0f, 0.0f});
  int heard_by_falling = 0;  // its log goes with it
  log_contacts(falling).action = [&](ContactLog& self, const engine::Contact&) {
    ++heard_by_falling;
    scene.destroy(self.game_object());
  };
  run(2.0);
  EXPECT_EQ(heard_by_falling, 1);
  // The sum is checked, not each log, so the test does not depend on which pair is reported first.
  EXPECT_EQ(below_left.contacts.size() + below_right.contacts.size(), 1u)
      << "the first to hear keeps its contact; the other pair ends with the falling ball";
  EXPECT_EQ(world.body_count(), 2u);
}

// Distances run to the surface: the ball at 2 is met at 1.5, the ball at 4 at 3.5, and the wall at
// 8, which is 0.2 thick, at 7.9. A mask hides nearer bodies on other layers, and a hit beyond
// max_distance does not count. No frame runs between placing the bodies and casting.
TEST_F(PhysicsTest, RayCastHitsTheNearestBodyOnTheMaskedLayers) {
  const auto place = [this](float x, int layer) -> engine::GameObject& {
    engine::GameObject& target = ball({x, 0.0f, 0.0f});
    target.set_layer(layer);
    body(target).set_freeze(engine::Freeze::All);
    return target;
  };
  engine::GameObject& first = place(2.0f, 1);
  engine::GameObject& second = place(4.0f, 2);
  place(6.0f, 1);
  engine::GameObject& wall = box({8.0f, 0.0f, 0.0f}, {0.2f, 4.0f, 4.0f});
  wall.set_layer(3);
  struct Case {
    engine::LayerMask layers;
    float max_distance;
    engine::GameObject* hit;
    float distance;
  };
  const engine::LayerMask one = engine::layer_mask(1);
  const engine::LayerMask two = engine::layer_mask(2);
  const engine::LayerMask three = engine::layer_mask(3);
  for (const Case c : {Case{engine::kAllLayers, 100.0f, &first, 1.5f}, Case{two, 100.0f, &second, 3.5f},
                       Case{one | three, 100.0f, &first, 1.5f}, Case{three, 100.0f, &wall, 7.9f},
                       Case{engine::layer_mask(5), 100.0f, nullptr, 0.0f}, Case{one, 1.0f, nullptr, 0.0f}}) {
    const std::optional<engine::RayHit> hit =
        world.ray_cast({0.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}, c.max_distance, c.layers);
    ASSERT_EQ(hit.has_value(), c.hit != nullptr) << "mask " << c.layers;
    if (!hit) continue;
    EXPECT_EQ(hit->object, c.hit) << "mask " << c.layers;
    EXPECT_NEAR(hit->distance, c.distance, kNear);
    EXPECT_TRUE(near(hit->point, {c.distance, 0.0f, 0.0f}, kNear));
    EXPECT_TRUE(near(hit->normal, {-1.0f, 0.0f, 0.0f}, kNear));
  }
}

// The first ball sits 0.3 to the side of the ray. With radius 0.5 the surface is met sqrt(0.25 -
// 0.09) = 0.4 before its centre, at x = 2.6, where the normal is (-0.4, -0.3) / 0.5 = (-0.8,
// -0.6). A ray that starts inside a ball skips that ball and goes on to the next body, or finds
// nothing.
TEST_F(PhysicsTest, RayCastMeetsBallsOnTheirSurfaceAndNotFromInside) {
  engine::GameObject& grazed = ball({3.0f, 0.3f, 0.0f});
  engine::GameObject& behind = ball({6.0f, 0.0f, 0.0f});
  engine::GameObject& wall = box({9.0f, 0.0f, 0.0f}, {0.2f, 4.0f, 4.0f});
  for (engine::GameObject* target : {&grazed, &behind}) body(*target).set_freeze(engine::Freeze::All);
  struct Case {
    const char* what;
    glm::vec3 origin;
    glm::vec3 direction;
    engine::GameObject* hit;
    float distance;
    glm::vec3 normal;
  };
  const glm::vec3 ahead{1.0f, 0.0f, 0.0f};
  for (const Case c : {
           Case{"off centre", {0.0f, 0.0f, 0.0f}, ahead, &grazed, 2.6f, {-0.8f, -0.6f, 0.0f}},
           Case{"from inside, on to the next", {3.0f, 0.0f, 0.0f}, ahead, &behind, 2.5f, -ahead},
           Case{"from inside, away from the rest", {3.0f, 0.0f, 0.0f}, -ahead, nullptr, 0.0f, {}},
           Case{"from inside, on to a box", {6.0f, 0.0f, 0.0f}, ahead, &wall, 2.9f, -ahead},
           Case{"a box before a ball", {9.5f, 0.0f, 0.0f}, -ahead, &wall, 0.4f, ahead},
       }) {
    const std::optional<engine::RayHit> hit = world.ray_cast(c.origin, c.direction);
    ASSERT_EQ(hit.has_value(), c.hit != nullptr) << c.what;
    if (!hit) continue;
    EXPECT_EQ(hit->object, c.hit) << c.what;
    EXPECT_NEAR(hit->distance, c.distance, kNear) << c.what;
    EXPECT_TRUE(near(hit->point, c.origin + c.direction * c.distance, kNear)) << c.what;
    EXPECT_TRUE(near(hit->normal, c.normal, kNear)) << c.what;
  }
}

TEST_F(PhysicsTest, RayCastSeesWhatTheGameDidThisFrame) {
  // This local hides the helper near() within the test.
  engine::GameObject& near = ball({2.0f, 0.0f, 0.0f});
  engine::GameObject& far = ball({4.0f, 0.0f, 0.0f});
  world.set_gravity(glm::vec3(0.0f));
  // The bodies have been through several steps by now, so each later cast must notice a change
  // made since the last one; no further frame runs.
  run(0.1);
  const auto first_hit = [this] {
    const auto hit = world.ray_cast({0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f});
    return hit ? hit->object : nullptr;
  };
  EXPECT_EQ(first_hit(), &near);
  near.transform().set_position({2.0f, 5.0f, 0.0f});
  EXPECT_EQ(first_hit(), &far) << "moved away";
  far.set_active(false);
  EXPECT_EQ(first_hit(), nullptr) << "deactivated";
  far.set_active(true);
  EXPECT_EQ(first_hit(), &far) << "back";
  // The object still exists until a later frame, but rays must already pass it.
  scene.destroy(far);
  EXPECT_EQ(first_hit(), nullptr) << "being destroyed";
  EXPECT_EQ(world.ray_cast({0.0f, 0.0f, 0.0f}, glm::vec3(0.0f)), std::nullopt) << "no direction";
}

}  // namespace
