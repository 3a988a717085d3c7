#include "engine/physics/physics_world.h"

#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <atomic>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/physics/bullet_math.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_checks.h"
#include "engine/scene/scene.h"

namespace engine {

using physics_detail::BodyKind;
using physics_detail::PhysicsBody;
using physics_detail::to_bt;
using physics_detail::to_glm;

namespace {

constexpr auto kStep = static_cast<btScalar>(FrameClock::kFixedStep);

// Moves on whenever a body comes or goes in any world, so that no cached body outlives its world.
std::atomic<std::uint64_t> bodies_changes{1};

std::uint64_t bodies_version() noexcept { return bodies_changes.load(std::memory_order_relaxed); }
void note_bodies_change() noexcept { bodies_changes.fetch_add(1, std::memory_order_relaxed); }

std::unordered_map<const Scene*, PhysicsWorld*>& worlds() {
  static std::unordered_map<const Scene*, PhysicsWorld*> by_scene;
  return by_scene;
}

// Materials meet half-way, as designers expect of a friction or bounciness between 0 and 1
// (Bullet's default multiplies them, so a dead ball would never bounce off a bouncy wall).
btScalar average_friction(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getFriction() + b->getFriction()) * 0.5f;
}

btScalar average_restitution(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getRestitution() + b->getRestitution()) * 0.5f;
}

// Where a ray first meets a sphere, as a fraction of the ray; none when it starts inside.
std::optional<btScalar> sphere_fraction(const btVector3& from, const btVector3& to, const btVector3& centre,
                                        btScalar radius) {
  const btScalar length = (to - from).length();
  const btVector3 direction = (to - from) / length;
  const btVector3 offset = from - centre;
  const btScalar along = offset.dot(direction);
  const btScalar outside = offset.length2() - radius * radius;
  if (outside < 0.0f || along > 0.0f) return std::nullopt;
  const btScalar discriminant = along * along - outside;
  if (discriminant < 0.0f) return std::nullopt;
  const btScalar fraction = (-along - btSqrt(discriminant)) / length;
  if (fraction > 1.0f) return std::nullopt;
  return fraction;
}

RayHit ray_hit(const btCollisionObject& object, const btVector3& point, const btVector3& normal,
               float distance) {
  const auto* body = static_cast<const PhysicsBody*>(object.getUserPointer());
  return {body->live_object(), to_glm(point), glm::normalize(to_glm(normal)), distance};
}

// Closest hit among the live bodies on the asked layers. A body that is one sphere is met here
// in closed form: Bullet's general convex cast costs some forty times as much, and the aim line
// crosses every ball on the table each frame.
struct LayerRayCallback : btCollisionWorld::ClosestRayResultCallback {
  struct SphereHit {
    const btCollisionObject* object;
    btScalar fraction;
  };

  LayerRayCallback(const btVector3& from, const btVector3& to, LayerMask layers)
      : ClosestRayResultCallback(from, to), layers(layers) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const auto* body = static_cast<const PhysicsBody*>(object->getUserPointer());
    const GameObject* owner = body ? body->live_object() : nullptr;
    if (!owner || (layers & layer_mask(owner->layer())) == 0) return false;
    const btCollisionShape* shape = object->getCollisionShape();
    if (shape->getShapeType() != SPHERE_SHAPE_PROXYTYPE) return true;
    const btScalar radius = static_cast<const btSphereShape*>(shape)->getRadius();
    const auto fraction =
        sphere_fraction(m_rayFromWorld, m_rayToWorld, object->getWorldTransform().getOrigin(), radius);
    if (fraction && (!sphere || *fraction < sphere->fraction)) sphere = SphereHit{object, *fraction};
    return false;
  }

  // The nearest hit, by Bullet or by a sphere.
  [[nodiscard]] std::optional<RayHit> nearest(float length) const {
    if (sphere && (!hasHit() || sphere->fraction < m_closestHitFraction)) {
      const btVector3 point = m_rayFromWorld.lerp(m_rayToWorld, sphere->fraction);
      return ray_hit(*sphere->object, point, point - sphere->object->getWorldTransform().getOrigin(),
                     sphere->fraction * length);
    }
    if (!hasHit()) return std::nullopt;
    return ray_hit(*m_collisionObject, m_hitPointWorld, m_hitNormalWorld, m_closestHitFraction * length);
  }

  LayerMask layers;
  mutable std::optional<SphereHit> sphere;  // Bullet asks a const question; the answer is kept here
};

// A contact-begin for both objects of a pair, held by references that read null once an object goes.
struct Delivery {
  Ref<GameObject> first;
  Ref<GameObject> second;
  Contact to_first;
  Contact to_second;
};

Delivery delivery_for(const physics_detail::Touch& touch) {
  const glm::vec3 first_velocity = touch.first->velocity_before_step();
  const glm::vec3 second_velocity = touch.second->velocity_before_step();
  return {touch.first->object(), touch.second->object(),
          Contact{nullptr, touch.point, touch.normal, second_velocity - first_velocity},
          Contact{nullptr, touch.point, -touch.normal, first_velocity - second_velocity}};
}

}  // namespace

struct PhysicsWorld::State {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  std::vector<std::unique_ptr<PhysicsBody>> bodies;  // in registration order
  std::unordered_map<const GameObject*, PhysicsBody*> index;
  physics_detail::ContactTracker contacts;
  std::uint64_t next_id = 1;
  bool sleeping_allowed = true;

  PhysicsBody* lookup(const GameObject& object) {
    const auto found = index.find(&object);
    if (found == index.end()) return nullptr;
    PhysicsBody* body = found->second;
    if (body->object().get() == &object) return body;
    remove(body);  // left by an object freed unnoticed, whose address came back
    return nullptr;
  }

  PhysicsBody& add(GameObject& object) {
    note_bodies_change();
    bodies.push_back(std::make_unique<PhysicsBody>(next_id++, object));
    index[&object] = bodies.back().get();
    return *bodies.back();
  }

  void remove(PhysicsBody* body) {
    note_bodies_change();
    body->remove_from(world);
    std::erase_if(index, [body](const auto& entry) { return entry.second == body; });
    std::erase_if(bodies, [body](const auto& owned) { return owned.get() == body; });
  }

  /// Rebuilt and at its transform; false when the body has to go.
  bool prepare(PhysicsBody& body) {
    if (!body.live_object()) return false;
    if (body.dirty || !body.follow_transform(world)) return body.rebuild(world, sleeping_allowed);
    return true;
  }

  /// Still an active part of the simulation, so that it may hear of contacts.
  bool takes_contacts(const GameObject* object) {
    return object && !object->destroying() && object->active_in_hierarchy() && lookup(*object);
  }
};

PhysicsWorld::PhysicsWorld(Key, Scene& scene) : scene_(scene), state_(std::make_unique<State>()) {
  gCalculateCombinedFrictionCallback = &average_friction;
  gCalculateCombinedRestitutionCallback = &average_restitution;
  state_->world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
}

PhysicsWorld::~PhysicsWorld() {
  note_bodies_change();
  for (const auto& body : state_->bodies) body->remove_from(state_->world);
  const auto found = worlds().find(&scene_);
  if (found != worlds().end() && found->second == this) worlds().erase(found);
}

PhysicsWorld& PhysicsWorld::of(Scene& scene) {
  if (PhysicsWorld* existing = find(scene)) return *existing;
  auto world = std::make_shared<PhysicsWorld>(Key{}, scene);
  worlds()[&scene] = world.get();
  // The scene owns the world through its hook, so the world goes with the scene.
  scene.add_hook(FrameStage::AfterPhysicsStep, [world] { world->step(); });
  return *world;
}

PhysicsWorld* PhysicsWorld::find(const Scene& scene) {
  const auto found = worlds().find(&scene);
  return found == worlds().end() ? nullptr : found->second;
}

glm::vec3 PhysicsWorld::gravity() const { return to_glm(state_->world.getGravity()); }

void PhysicsWorld::set_gravity(glm::vec3 gravity) {
  if (!physics_detail::check_finite(gravity, "gravity")) return;
  state_->world.setGravity(to_bt(gravity));
  // Bullet leaves sleeping bodies with the old gravity.
  for (const auto& body : state_->bodies) {
    if (!body->in_world() || body->kind() != BodyKind::Dynamic) continue;
    body->rigid_body()->setGravity(to_bt(gravity));
    body->rigid_body()->activate(true);
  }
}

bool PhysicsWorld::sleeping_allowed() const noexcept { return state_->sleeping_allowed; }

void PhysicsWorld::set_sleeping_allowed(bool allowed) {
  state_->sleeping_allowed = allowed;
  for (const auto& body : state_->bodies)
    if (body->in_world()) body->refresh_motion(allowed);
}

std::optional<RayHit> PhysicsWorld::ray_cast(glm::vec3 origin, glm::vec3 direction, float max_distance,
                                             LayerMask layers) {
  if (!physics_detail::check_finite(origin, "ray origin") ||
      !physics_detail::check_direction(direction, "ray direction") ||
      !physics_detail::check_non_negative(max_distance, "ray length"))
    return std::nullopt;
  const float length = std::min(max_distance, kMaxRayDistance);
  if (length <= 0.0f) return std::nullopt;
  prepare_bodies();
  const btVector3 from = to_bt(origin);
  const btVector3 to = to_bt(origin + glm::normalize(direction) * length);
  LayerRayCallback callback(from, to, layers);
  state_->world.rayTest(from, to, callback);
  return callback.nearest(length);
}

std::size_t PhysicsWorld::body_count() {
  prepare_bodies();
  return state_->bodies.size();
}

void PhysicsWorld::object_changed(GameObject& object) {
  PhysicsBody* body = state_->lookup(object);
  if (object.destroying() || !object.active_in_hierarchy()) {
    if (body) state_->remove(body);
    return;
  }
  if (!body) body = &state_->add(object);
  body->dirty = true;
}

PhysicsBody* PhysicsWorld::ready_body(GameObject& object) {
  PhysicsBody* body = state_->lookup(object);
  if (!body || state_->prepare(*body)) return body;
  state_->remove(body);
  return nullptr;
}

PhysicsBody* PhysicsWorld::motion_body(GameObject& object, physics_detail::BodyCache& cache) {
  if (cache.bodies_version != bodies_version()) cache = {state_->lookup(object), bodies_version()};
  PhysicsBody* body = cache.body;
  if (body && body->built_for(object.transform())) return body;
  return ready_body(object);
}

void PhysicsWorld::prepare_bodies() {
  std::vector<PhysicsBody*> gone;
  for (const auto& body : state_->bodies)
    if (!state_->prepare(*body)) gone.push_back(body.get());
  for (PhysicsBody* body : gone) state_->remove(body);
}

void PhysicsWorld::step() {
  prepare_bodies();
  for (const auto& body : state_->bodies) body->remember_velocity();
  state_->world.stepSimulation(kStep, 1, kStep);
  for (const auto& body : state_->bodies) body->write_transform();
  deliver_contacts();
}

void PhysicsWorld::deliver_contacts() {
  // Everything is gathered before the first callback, which may destroy, move or create bodies.
  std::vector<Delivery> deliveries;
  for (const physics_detail::Touch& touch : state_->contacts.begun(state_->dispatcher))
    deliveries.push_back(delivery_for(touch));
  const auto deliver = [this](const Ref<GameObject>& receiver, const Ref<GameObject>& other,
                              Contact contact) {
    if (!state_->takes_contacts(receiver.get()) || !state_->takes_contacts(other.get())) return;
    contact.other = other.get();
    receiver->send_contact_begin(contact);
  };
  for (const Delivery& delivery : deliveries) {
    deliver(delivery.first, delivery.second, delivery.to_first);
    deliver(delivery.second, delivery.first, delivery.to_second);
  }
}

}  // namespace engine
